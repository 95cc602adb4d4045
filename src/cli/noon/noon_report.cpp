/*
 * Turns a worked noon into what the command prints: a short text, or one record as CSV or JSON.
 * noonReport builds the record and picks the form; textReport works from the same noon but rounds
 * for reading, while the record is given unrounded figures. Both take the zone from
 * zoneDescriptionUsed, so they agree on the ship's clock. Without a preset altitude, the figures
 * that depend on one are empty in the record and left out of the text.
 */
#include "cli/noon/noon_report.h"

#include <cmath>
#include <cstdio>

#include "cli/output_record.h"
#include "cli/position_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "cli/ship_options.h"
#include "core/angle_text.h"

namespace tabrelix::cli::noon {

namespace {

namespace engine = tabrelix::almanac;

// Adds the same fields in the same order whatever the noon gave, passing an empty value where a
// figure is missing. Angles held in degrees are multiplied by 60 where the field's name ends in
// Arcmin: a semi-diameter of 0.265 degrees goes in as 15.9.
OutputRecord noonRecord(const NoonRequest& request, const daysights::LocalNoon& noon) {
  const double zd = zoneDescriptionUsed(request, noon);
  const bool hasPreset = noon.presetHsDeg.has_value();
  OutputRecord r;
  r.add("date", engine::formatUtc(request.date).substr(0, 10))
      .add("passageUtc", recordUtc(noon.passage.atSec))
      .add("passageZt", recordZoneTime(noon.passage.atSec, zd))
      .add("zoneDescriptionH", zd)
      .group("dr", positionRecord(noon.passage.position))
      .add("ghaDeg", noon.ghaDeg)
      .add("decDeg", noon.decDeg)
      .add("dArcminPerHour", noon.decRateArcminPerHour)
      .add("semiDiameterArcmin", noon.semiDiameterDeg * 60.0)
      .add("horizontalParallaxArcmin", noon.horizontalParallaxDeg * 60.0)
      .add("hoDeg", noon.hoDeg)
      .add("znDeg", noon.bearsNorth ? 0.0 : 180.0)
      .add("limb", limbName(request.sextant.limb))
      .add("presetHsDeg", noon.presetHsDeg);
  // A correction of 0 is written 0, never -0.
  const auto ifPreset = [&](double v) {
    // The sum is not idle: -0.0 + 0.0 gives +0.0, and other values stay as they are.
    return hasPreset ? std::optional<double>(v + 0.0) : std::nullopt;
  };
  r.add("indexCorrectionArcmin", ifPreset(noon.preset.indexCorrectionMin))
      .add("dipArcmin", ifPreset(noon.preset.dipMin))
      .add("refractionArcmin", ifPreset(noon.preset.refractionMin))
      .add("parallaxArcmin", ifPreset(noon.preset.parallaxMin))
      .add("semiDiameterCorrectionArcmin", ifPreset(noon.preset.semiDiameterMin))
      .add("northSpeedKn", noon.northSpeedKn);
  // No greatest altitude within the search: its figures empty, and said.
  const bool greatest = hasPreset && !noon.greatest.beyondSearch;
  // Empty for two reasons, no preset altitude or a search that ran out; greatestBeyondSearch tells
  // them apart, being empty in the first case and true in the second.
  const auto ifGreatest = [&](double v) {
    return greatest ? std::optional<double>(v + 0.0) : std::nullopt;
  };
  r.add("greatestAltitudeUtc",
        greatest ? std::optional<std::string>(recordUtc(noon.greatest.atSec)) : std::nullopt)
      .add("greatestAfterPassageS", ifGreatest(noon.greatest.afterPassageSec))
      .add("greatestAltitudeDeg", ifGreatest(noon.greatest.altitudeDeg))
      .add("greatestHigherArcmin", ifGreatest(noon.greatest.higherArcmin))
      .add("greatestBeyondSearch",
           hasPreset ? std::optional<bool>(noon.greatest.beyondSearch) : std::nullopt);
  return r;
}

std::string textReport(const NoonRequest& request, const daysights::LocalNoon& noon) {
  const tabrelix::ship::Track& t = request.track;
  const double zd = zoneDescriptionUsed(request, noon);
  std::string s = "Local apparent noon of " + engine::formatUtc(request.date).substr(0, 10) +
                  " at the DR " + latitudeText(t.dr.latDeg) + " " + longitudeText(t.dr.lonDeg) +
                  "\nof " + engine::formatUtcText(t.drTimeSec);
  if (t.speedKn > 0)
    s += ", run " + bearingText(t.courseDeg) + " at " + fixed(t.speedKn, 1) + " kn";
  s += "\n\n";
  // The zone time's date beside its clock when it is not the UTC date (near
  // the date line, or a ship keeping the other side's date).
  const std::string zoned = recordZoneTime(noon.passage.atSec, zd);
  // The cuts below count on both texts beginning with a ten-character date. A passage at 23:40 UTC
  // on 21 June, for a ship keeping ZD -12, is 11:40 on 22 June by her clock, so the dates differ
  // and the zone's own date is written out.
  const std::string utc = engine::formatUtcText(noon.passage.atSec);
  const std::string zone = " (ZD " + engine::zoneDescriptionText(zd) + ")\n";
  if (zoned.substr(0, 10) == utc.substr(0, 10))
    s += "Meridian passage   " + utc + "   zone time " + zoned.substr(11, 8) + zone;
  else
    s += "Meridian passage   " + utc + "   " + zoned.substr(0, 10) + " " + zoned.substr(11, 8) +
         " ZT" + zone;
  s += "DR then            " + latitudeText(noon.passage.position.latDeg) + "  " +
       longitudeText(noon.passage.position.lonDeg) + "\n";
  s += "Sun                GHA " + hourAngleText(noon.ghaDeg) + "  Dec " +
       declinationText(noon.decDeg) + "  d " + fixed(noon.decRateArcminPerHour, 1, true) +
       "'/h  SD " + fixed(noon.semiDiameterDeg * 60.0, 1) + "'\n";
  s += "Meridian altitude  Ho " + degreesMinutes(noon.hoDeg) + ", the Sun bearing " +
       (noon.bearsNorth ? "000° (north)" : "180° (south)") + "\n";
  // Has to come before presetHsDeg is dereferenced below.
  if (!noon.presetHsDeg) {
    s += "Hs to preset       none: the Sun stays below the horizon at noon\n";
    return s;
  }
  const tabrelix::ship::CorrectionValues& c = noon.preset;
  s += "Hs to preset       " + degreesMinutes(*noon.presetHsDeg) + " (" +
       limbName(request.sextant.limb) + " limb), corrected by IE " +
       fixed(c.indexCorrectionMin, 1, true) + "', dip " + fixed(c.dipMin, 1, true) +
       "',\n                   refraction " + fixed(c.refractionMin, 1, true) + "', parallax " +
       fixed(c.parallaxMin, 1, true) + "', SD " + fixed(c.semiDiameterMin, 1, true) + "'\n";
  const double after = noon.greatest.afterPassageSec;
  // Less than half a second would round to 0 s, so it is called the passage itself; -12.3 becomes
  // "12 s before the passage".
  const std::string when =
      std::fabs(after) < 0.5
          ? "at the passage"
          : fixed(std::fabs(after), 0) + " s " + (after < 0 ? "before" : "after") + " the passage";
  const std::string searched = fixed(daysights::greatestAltitudeSearchSec / 3600.0, 0) + " h";
  // When the search ran out, the sign of `after` tells at which end, and no time or gain is
  // printed.
  if (noon.greatest.beyondSearch)
    s += "Greatest altitude  none within " + searched + " of the passage: the Sun stands " +
         (after < 0 ? "higher still " + searched + " before it\n"
                    : "still rising " + searched + " after it\n");
  else
    s += "Greatest altitude  " + engine::formatUtcText(noon.greatest.atSec) + ", " + when + ", " +
         fixed(noon.greatest.higherArcmin, 1) + "' higher\n";
  // Written in both cases, as these two rates are what parts the greatest altitude from the
  // passage.
  s += "                   (the ship's run north " + fixed(noon.northSpeedKn, 1, true) +
       " kn, the Sun's d " + fixed(noon.decRateArcminPerHour, 1, true) + "'/h)\n";
  return s;
}

}  // namespace

// A zone settled from the options or the log wins. Otherwise the longitude at the passage counts,
// not that of the DR as given, since the ship may have run into another zone by then.
double zoneDescriptionUsed(const NoonRequest& request, const daysights::LocalNoon& noon) {
  return request.zoneDescriptionH.value_or(
      daysights::zoneDescriptionOf(noon.passage.position.lonDeg));
}

std::string noonReport(const NoonRequest& request, const daysights::LocalNoon& noon) {
  const OutputRecord record = noonRecord(request, noon);
  switch (request.format) {
    case OutputFormat::text:
      return textReport(request, noon);
    case OutputFormat::csv: {
      CsvTable table(CsvTable::Rows::ofOneKind, {record});
      table.row(record);
      return table.text();
    }
    case OutputFormat::json: {
      JsonWriter json;
      writeJsonObject(json, record);
      return json.text();
    }
  }
  // Reached only if the format has no case above.
  return {};
}

}  // namespace tabrelix::cli::noon

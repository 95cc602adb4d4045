#include "cli/drill/drill_sheet.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "almanac/time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "drill/drill_key.h"
#include "tutor/marking.h"
#include "tutor/working.h"

namespace tabrelix::cli::drill {

namespace {

using tabrelix::drill::Drill;
using tabrelix::drill::PracticeSight;
using tabrelix::tutor::RowName;

// An angle as the log and the working write it, "36 09.0" (then a name).
std::string logAngle(double deg) {
  const DegreesAndMinutes dm = splitDegreesMinutes(deg, 1);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f %04.1f", dm.degrees, dm.minutes(1));
  return text;
}

std::string logLatitude(double deg) {
  return logAngle(deg) + (deg < 0 ? " S" : " N");
}

std::string logLongitude(double deg) {
  return logAngle(deg) + (deg < 0 ? " W" : " E");
}

std::string logLimb(tabrelix::ship::Limb limb) {
  return limb == tabrelix::ship::Limb::lower   ? "lower"
         : limb == tabrelix::ship::Limb::upper ? "upper"
                                               : "";
}

// The horizon as a working names it: "sea", "artificial" or "short 0.8".
std::string horizonWord(const tabrelix::ship::SextantSetting& sextant) {
  switch (sextant.horizon) {
    case tabrelix::ship::Horizon::artificial:
      return "artificial";
    case tabrelix::ship::Horizon::shortHorizon:
      return "short " + fixed(sextant.shortHorizonNm, 2);
    case tabrelix::ship::Horizon::sea:
      break;
  }
  return "sea";
}

// A number to fixed places with its sign, "+1.4".
std::string signedFixed(double value, int places) {
  const std::string text = fixed(value, places);
  return text.front() == '-' ? text : "+" + text;
}

// The time of day of a UTC time, "05:13:20", and its date, "2026-06-22".
std::string clockOf(tabrelix::almanac::UtcSeconds t) {
  return tabrelix::almanac::formatUtcText(t).substr(11, 8);
}
std::string dateOf(tabrelix::almanac::UtcSeconds t) {
  return tabrelix::almanac::formatUtcText(t).substr(0, 10);
}

// A note of the key as comment lines of 80 columns, "# " before each: never
// indented as the right working's rows are, so that the rows a teacher
// copies from the key end where the note begins.
std::string wrappedComment(const std::string& text) {
  const std::string lines = wrapped(text, 80 - 2, 0);
  std::string out;
  std::size_t start = 0;
  while (start < lines.size()) {
    const std::size_t end = lines.find('\n', start);
    out += "# " + lines.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return out;
}

// One row of a working, with its line end.
std::string row(RowName name, std::string_view value) {
  return tabrelix::tutor::workingLine(name, value) + "\n";
}

}  // namespace

std::string sheetText(const Drill& drill) {
  const auto& dr = drill.drTrack;
  std::string t = "# tabrelix drill, sheet " + std::to_string(drill.seed) +
                  ": fix the ship at the time of the last sight.\n";
  t += "# Work it by hand, or: tabrelix fix THIS-FILE; then tabrelix drill --grade KEY --fix POS\n";
  t += "dr_lat," + logLatitude(dr.dr.latDeg) + "\n";
  t += "dr_lon," + logLongitude(dr.dr.lonDeg) + "\n";
  t += "dr_time," + tabrelix::almanac::formatUtcText(dr.drTimeSec) + "\n";
  t += "fix_time," + tabrelix::almanac::formatUtcText(drill.fixTimeSec) + "\n";
  t += "course_deg," + fixed(dr.courseDeg, 0) + "\n";
  t += "speed_kn," + fixed(dr.speedKn, 0) + "\n";
  t += "eye_m," + fixed(drill.sextant.heightOfEyeM, 1) + "\n";
  t += "ie_min," + fixed(std::fabs(drill.sextant.indexErrorMin), 1) +
       (drill.sextant.indexErrorMin < 0 ? " off" : " on") + "\n";
  t += "temp_c," + fixed(drill.sextant.temperatureC, 0) + "\n";
  t += "pressure_hpa," + fixed(drill.sextant.pressureHpa, 0) + "\n";
  t += "\nbody,time_utc,hs,limb\n";
  for (const PracticeSight& s : drill.sights)
    t += s.body + "," + tabrelix::almanac::formatUtcText(s.timeSec) + "," + logAngle(s.hsDeg) +
         "," + logLimb(s.limb) + "\n";
  return t;
}

std::string blankWorkingText(const Drill& drill, std::size_t index) {
  const PracticeSight& s = drill.sights[index];
  const auto dr = tabrelix::ship::positionAt(drill.drTrack, s.timeSec);
  std::string t = "# tabrelix drill, sheet " + std::to_string(drill.seed) + ": sight " +
                  std::to_string(index + 1) + " of " + std::to_string(drill.sights.size()) +
                  ", from the DR at its time.\n"
                  "# Write your rows below the givens, then: tabrelix check THIS-FILE\n";
  t += row(RowName::date, dateOf(s.timeSec));
  t += row(RowName::time, clockOf(s.timeSec));
  t += row(RowName::body, s.body);
  t += row(RowName::drLat, logLatitude(dr.latDeg));
  t += row(RowName::drLon, logLongitude(dr.lonDeg));
  t += row(RowName::hs, logAngle(s.hsDeg));
  t += row(RowName::indexError, signedFixed(drill.sextant.indexErrorMin, 1));
  t += row(RowName::eye, fixed(drill.sextant.heightOfEyeM, 1) + " m");
  t += row(RowName::temp, fixed(drill.sextant.temperatureC, 0));
  t += row(RowName::pressure, fixed(drill.sextant.pressureHpa, 0));
  if (s.limb != tabrelix::ship::Limb::centre) t += row(RowName::limb, logLimb(s.limb));
  t += row(RowName::horizon, horizonWord(drill.sextant));
  t += "\n# Your rows: the almanac (GHA, Dec), Hs to Ho, then AP Lat, AP Lon, LHA, t,\n"
       "# b, A, C, Z', d+b, B, A+B, Hc, D, C+D, Z\", Z, Zn and the Intercept.\n";
  return t;
}

std::string reductionGivens(const tabrelix::ship::GeoPoint& from, double hoDeg, double ghaDeg,
                            double decDeg) {
  return row(RowName::drLat, logLatitude(from.latDeg)) +
         row(RowName::drLon, logLongitude(from.lonDeg)) + row(RowName::ho, logAngle(hoDeg)) +
         row(RowName::gha, logAngle(ghaDeg)) + row(RowName::dec, logLatitude(decDeg));
}

namespace {

// The key's right working of one sight: its rows as the working file writes
// them, and the Ho, GHA and Dec they come to.
struct RightWorking {
  std::vector<std::pair<RowName, std::string>> rows;
  tabrelix::drill::KeySight sight;
  std::string note;  // when it could not be worked from the sextant
  // Where the tables give its Zn or Hc coarsely (near the meridian): said
  // beside the working, as check says it.
  std::vector<std::string> weakNotes;
};

// The right working of sight `index` as `tabrelix check` works it: from its
// blank working's givens and the almanac's figures, every row from the UT to
// the intercept. Where the almanac's rows cannot be worked (no figures), the
// reduction alone from the exact place and Ho.
RightWorking rightWorkingOf(const Drill& drill, std::size_t index,
                            const tabrelix::tutor::AlmanacLookup& lookup) {
  const PracticeSight& s = drill.sights[index];
  RightWorking right;
  right.sight = {s.body, s.timeSec, s.corrections.hoDeg, normalizedDeg(s.ghaDeg), s.decDeg};
  const auto blank = tabrelix::tutor::readWorking(blankWorkingText(drill, index));
  auto rows = tabrelix::tutor::workedRows(blank, lookup);
  if (rows) {
    std::string text;
    for (const auto& [name, value] : *rows) text += row(name, value);
    const auto worked = tabrelix::tutor::readWorking(text);
    const auto* ho = worked.find(RowName::ho);
    const auto* gha = worked.find(RowName::gha);
    const auto* dec = worked.find(RowName::dec);
    if (ho && gha && dec) {
      right.rows = std::move(*rows);
      // The figures as the student finds them in the almanac: the grade's
      // right working from the student's own AP is worked from these.
      right.sight.hoDeg = ho->value.number;
      right.sight.ghaDeg = gha->value.number;
      right.sight.decDeg = dec->value.name == 'S' ? -dec->value.number : dec->value.number;
      if (auto notes = tabrelix::tutor::weakMethodNotes(blank, lookup))
        right.weakNotes = std::move(*notes);
      return right;
    }
  }
  right.note = rows ? "no Ho, GHA and Dec in its rows" : rows.reason();
  const auto dr = tabrelix::ship::positionAt(drill.drTrack, s.timeSec);
  const auto givens = tabrelix::tutor::readWorking(
      reductionGivens(dr, right.sight.hoDeg, right.sight.ghaDeg, right.sight.decDeg));
  auto reduction = tabrelix::tutor::workedRows(givens);
  if (reduction) right.rows = std::move(*reduction);
  if (auto notes = tabrelix::tutor::weakMethodNotes(givens)) right.weakNotes = std::move(*notes);
  return right;
}

}  // namespace

std::string keyText(const Drill& drill, const tabrelix::tutor::AlmanacLookup& lookup) {
  std::vector<RightWorking> right;
  for (std::size_t i = 0; i < drill.sights.size(); ++i)
    right.push_back(rightWorkingOf(drill, i, lookup));
  std::string t = "# tabrelix drill, the key to sheet " + std::to_string(drill.seed) +
                  ": keep it from the student.\n";
  tabrelix::drill::KeyTruth key{
      drill.fixTimeSec, drill.truth, drill.trueTrack.courseDeg, drill.trueTrack.speedKn, {}};
  for (const RightWorking& r : right) key.sights.push_back(r.sight);
  t += tabrelix::drill::keyLines(key);
  t += "#\n# The true position at " + tabrelix::almanac::formatUtcText(drill.fixTimeSec) + ": " +
       latitudeText(drill.truth.latDeg) + " " + longitudeText(drill.truth.lonDeg) + "\n";
  const auto off = tabrelix::ship::offsetBetween(drill.truth, drill.drTrack.dr);
  t += "# The DR given lies " + fixed(tabrelix::ship::distanceNm(off), 1) + " NM " +
       bearingText(tabrelix::ship::bearingDeg(off)) + " from it.\n";
  for (std::size_t i = 0; i < drill.sights.size(); ++i) {
    const PracticeSight& s = drill.sights[i];
    t += "#\n# Sight " + std::to_string(i + 1) + ": " + s.body + " at " +
         tabrelix::almanac::formatUtcText(s.timeSec) + ", Hs " + degreesMinutes(s.hsDeg) +
         " (its random error " + signedFixed(s.errorArcmin, 1) + "')\n";
    t += "#   the true position then " + latitudeText(s.trueAt.latDeg) + " " +
         longitudeText(s.trueAt.lonDeg) + ", Ho there " + degreesMinutes(s.trueHoDeg) + "\n";
    t += "#   exactly: GHA " + hourAngleText(s.ghaDeg) + ", Dec " + declinationText(s.decDeg) +
         ", Ho " + degreesMinutes(s.corrections.hoDeg) + "; IC " +
         signedFixed(s.corrections.indexCorrectionMin, 1) + "', dip " +
         signedFixed(s.corrections.dipMin, 1) + "', Ha " +
         degreesMinutes(s.corrections.apparentAltitudeDeg) + ", refraction " +
         signedFixed(s.corrections.refractionMin, 1) + "', parallax " +
         signedFixed(s.corrections.parallaxMin, 1) + "', semi-diameter " +
         signedFixed(s.corrections.semiDiameterMin, 1) + "'\n";
    if (!right[i].note.empty())
      t += "# The right working from the exact place (not from the almanac's rows: " +
           right[i].note + "):\n";
    else
      t += "# The right working, from the DR at its time, as 'tabrelix check' works it:\n";
    for (const auto& [name, value] : right[i].rows)
      // An intercept of nothing is worked as "0.0", which a working's reader
      // takes only with its T or A: either is right, and the student copies it.
      t += "#   " + row(name, value);
    for (const std::string& note : right[i].weakNotes) t += wrappedComment("Note: " + note + ".");
  }
  return t;
}

}  // namespace tabrelix::cli::drill

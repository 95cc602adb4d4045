#include "cli/almanac/place_report.h"

#include <cmath>
#include <cstdio>

#include "cli/almanac/almanac_text.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace tabrelix::cli::almanac {

namespace {

using tabrelix::almanac::BodyKind;
using tabrelix::almanac::BodyPlace;

bool showsSha(BodyKind kind) {
  return kind == BodyKind::star;
}
bool showsVd(BodyKind kind) {
  return kind == BodyKind::sun || kind == BodyKind::moon || kind == BodyKind::planet;
}
bool showsSd(BodyKind kind) {
  return kind == BodyKind::sun || kind == BodyKind::moon;
}
// HP for the Moon; the parallax figure of Venus and Mars for the altitude correction.
bool showsHp(const tabrelix::almanac::Body& b) {
  return b.kind == BodyKind::moon ||
         (b.kind == BodyKind::planet &&
          (b.number == static_cast<int>(tabrelix::almanac::Planet::venus) ||
           b.number == static_cast<int>(tabrelix::almanac::Planet::mars)));
}

std::string textReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                       const std::vector<BodyPlace>& places, bool dut1Given) {
  std::string out = formatUtc(at.utc, at.utc.second == std::floor(at.utc.second) ? 0 : 1) + "   " +
                    ut1Note(at, dut1Given) + "\n" + ttNote(at) + "\n";
  out += "GHA Aries " + hourAngleText(ghaAriesDeg) + "\n\n";
  out += padRight("Body", 15) + padLeft("GHA", 10) + padLeft("Dec", 13) + padLeft("SHA", 11) +
         padLeft("v", 7) + padLeft("d", 7) + padLeft("SD", 7) + padLeft("HP", 7) + "\n";
  for (const BodyPlace& p : places) {
    const BodyKind k = p.body.kind;
    std::string line =
        padRight(tabrelix::almanac::bodyName(p.body), 15) + padLeft(hourAngleText(p.ghaDeg), 10);
    line += padLeft(k == BodyKind::aries ? "" : declinationText(p.decDeg), 13);
    line += padLeft(showsSha(k) ? hourAngleText(p.shaDeg) : "", 11);
    line += padLeft(showsVd(k) ? signedTenthsText(p.vArcminPerHour) : "", 7);
    line += padLeft(showsVd(k) ? signedTenthsText(dAsNamed(p.decDeg, p.dArcminPerHour)) : "", 7);
    line += padLeft(showsSd(k) ? tenthsText(p.semiDiameterArcmin) : "", 7);
    line += padLeft(showsHp(p.body) ? tenthsText(p.horizontalParallaxArcmin) : "", 7);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string csvReport(const tabrelix::almanac::Instant& at, const std::vector<BodyPlace>& places) {
  CsvWriter csv;
  csv.row()
      .field("utc")
      .field("body")
      .field("kind")
      .field("gha_deg")
      .field("dec_deg")
      .field("sha_deg")
      .field("gha_aries_deg")
      .field("v_arcmin_per_h")
      .field("d_arcmin_per_h")
      .field("sd_arcmin")
      .field("hp_arcmin")
      .field("distance_au")
      .field("ut1_minus_utc_s")
      .field("tt_minus_utc_s");
  for (const BodyPlace& p : places) {
    csv.row()
        .field(formatUtc(at.utc, 3))
        .field(tabrelix::almanac::bodyName(p.body))
        .field(bodyKindName(p.body.kind))
        .field(p.ghaDeg)
        .field(p.decDeg)
        .field(p.shaDeg)
        .field(p.ghaAriesDeg)
        .field(p.vArcminPerHour)
        .field(p.dArcminPerHour)
        .field(p.semiDiameterArcmin)
        .field(p.horizontalParallaxArcmin)
        .field(p.distanceAu)
        .field(at.ut1MinusUtcS)
        .field(at.ttMinusUtcS);
  }
  return csv.text();
}

// The instant's time scales as JSON members.
void instantMembers(JsonWriter& json, const tabrelix::almanac::Instant& at, bool dut1Given) {
  json.key("utc").value(formatUtc(at.utc, 3));
  json.key("ut1MinusUtcS").value(at.ut1MinusUtcS);
  json.key("ut1Note").value(ut1Note(at, dut1Given));
  json.key("ttMinusUtcS").value(at.ttMinusUtcS);
  json.key("ttNote").value(ttNote(at));
}

std::string jsonReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                       const std::vector<BodyPlace>& places, bool dut1Given) {
  JsonWriter json;
  json.beginObject();
  instantMembers(json, at, dut1Given);
  json.key("ghaAriesDeg").value(ghaAriesDeg);
  json.key("bodies").beginArray();
  for (const BodyPlace& p : places) {
    json.beginObject()
        .key("body")
        .value(tabrelix::almanac::bodyName(p.body))
        .key("kind")
        .value(bodyKindName(p.body.kind));
    json.key("ghaDeg").value(p.ghaDeg).key("decDeg").value(p.decDeg).key("shaDeg").value(p.shaDeg);
    json.key("vArcminPerHour")
        .value(p.vArcminPerHour)
        .key("dArcminPerHour")
        .value(p.dArcminPerHour);
    json.key("semiDiameterArcmin").value(p.semiDiameterArcmin);
    json.key("horizontalParallaxArcmin").value(p.horizontalParallaxArcmin);
    json.key("distanceAu").value(p.distanceAu).endObject();
  }
  json.endArray().endObject();
  return json.text();
}

}  // namespace

std::string_view bodyKindName(BodyKind kind) {
  switch (kind) {
    case BodyKind::aries:
      return "aries";
    case BodyKind::sun:
      return "sun";
    case BodyKind::moon:
      return "moon";
    case BodyKind::planet:
      return "planet";
    case BodyKind::star:
      return "star";
  }
  return "?";
}

std::string ut1Note(const tabrelix::almanac::Instant& at, bool dut1Given) {
  if (!dut1Given) return "UT1 taken as UTC";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "UT1 = UTC %+.3f s (--dut1)", at.ut1MinusUtcS);
  return buffer;
}

std::string ttNote(const tabrelix::almanac::Instant& at) {
  char buffer[96];
  const char* source =
      at.ttSource == tabrelix::almanac::TtSource::leapSecondTable      ? "leap-second table"
      : at.ttSource == tabrelix::almanac::TtSource::lastLeapSecondHeld ? "last leap second held"
                                                                       : "Delta T model";
  std::snprintf(buffer, sizeof buffer, "TT = UTC + %.3f s (%s)", at.ttMinusUtcS, source);
  return buffer;
}

std::string placeReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                        const std::vector<BodyPlace>& places, OutputFormat format) {
  const bool dut1Given = at.ut1MinusUtcS != 0.0;
  switch (format) {
    case OutputFormat::csv:
      return csvReport(at, places);
    case OutputFormat::json:
      return jsonReport(at, ghaAriesDeg, places, dut1Given);
    case OutputFormat::text:
      break;
  }
  return textReport(at, ghaAriesDeg, places, dut1Given);
}

std::string bodyListReport(OutputFormat format) {
  const auto bodies = tabrelix::almanac::allBodies();
  if (format == OutputFormat::csv) {
    CsvWriter csv;
    csv.row().field("body").field("kind").field("star_number").field("aliases");
    for (const auto& b : bodies) {
      std::string aliases;
      for (const auto alias : tabrelix::almanac::bodyAliases(b))
        aliases += (aliases.empty() ? "" : "|") + std::string(alias);
      csv.row()
          .field(tabrelix::almanac::bodyName(b))
          .field(bodyKindName(b.kind))
          .field(b.kind == BodyKind::star && b.number < 57 ? std::to_string(b.number + 1)
                                                           : std::string())
          .field(aliases);
    }
    return csv.text();
  }
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.beginArray();
    for (const auto& b : bodies) {
      json.beginObject()
          .key("body")
          .value(tabrelix::almanac::bodyName(b))
          .key("kind")
          .value(bodyKindName(b.kind));
      if (b.kind == BodyKind::star && b.number < 57) json.key("starNumber").value(b.number + 1);
      json.key("aliases").beginArray();
      for (const auto alias : tabrelix::almanac::bodyAliases(b)) json.value(alias);
      json.endArray().endObject();
    }
    json.endArray();
    return json.text();
  }
  std::string out;
  for (const auto& b : bodies) {
    std::string line = b.kind == BodyKind::star && b.number < 57
                           ? padLeft(std::to_string(b.number + 1), 2) + " "
                           : "   ";
    line += tabrelix::almanac::bodyName(b);
    const auto aliases = tabrelix::almanac::bodyAliases(b);
    for (std::size_t i = 0; i < aliases.size(); ++i)
      line += (i ? ", " : "  (also ") + std::string(aliases[i]);
    out += line + (aliases.empty() ? "\n" : ")\n");
  }
  return out;
}

}  // namespace tabrelix::cli::almanac

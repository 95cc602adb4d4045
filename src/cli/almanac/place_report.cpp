/*
 * Turns the almanac's computed places into output in one of three formats and also lists the known
 * bodies. placeReport chooses a renderer by format: text builds a fixed-width table to one
 * decimal, while CSV and JSON both draw on instantRecord and bodyRecord, so their field names and
 * values have one source. The list of bodies is written directly, without those records. Nothing
 * here computes a position, and no state is kept between calls. The text table and the records
 * decide separately which figures a body shows, so a change to one leaves the other as it was.
 */
#include "cli/almanac/place_report.h"

#include <cmath>
#include <cstdio>

#include "cli/almanac_text.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::almanac {

namespace {

using tabrelix::almanac::BodyKind;
using tabrelix::almanac::BodyPlace;

bool showsSha(BodyKind kind) {
  return kind == BodyKind::star;
}
// Stars have a d in the records, but the text table leaves both v and d blank for them.
bool showsVd(BodyKind kind) {
  return kind == BodyKind::sun || kind == BodyKind::moon || kind == BodyKind::planet;
}
// Narrower than the records, which also give a planet's semi-diameter.
bool showsSd(BodyKind kind) {
  return kind == BodyKind::sun || kind == BodyKind::moon;
}
// HP for the Moon; the parallax figure of Venus and Mars for the altitude correction.
bool showsHp(const tabrelix::almanac::Body& b) {
  // The kind is tested before the number because a number has meaning only within its kind: a star
  // may carry the same number as Venus or Mars.
  return b.kind == BodyKind::moon ||
         (b.kind == BodyKind::planet &&
          (b.number == static_cast<int>(tabrelix::almanac::Planet::venus) ||
           b.number == static_cast<int>(tabrelix::almanac::Planet::mars)));
}

std::string textReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                       const std::vector<BodyPlace>& places, bool dut1Given) {
  // Whole seconds pass 0 to formatUtc and fractional ones pass 1: 40.0 gives 0, 40.5 gives 1.
  std::string out = formatUtc(at.utc, at.utc.second == std::floor(at.utc.second) ? 0 : 1) + "   " +
                    ut1Note(at, dut1Given) + "\n" + ttNote(at) + "\n";
  out += "GHA Aries " + hourAngleText(ghaAriesDeg) + "\n\n";
  // These widths must match those of the rows below, column by column; together they make 77
  // characters.
  out += padRight("Body", 15) + padLeft("GHA", 10) + padLeft("Dec", 13) + padLeft("SHA", 11) +
         padLeft("v", 7) + padLeft("d", 7) + padLeft("SD", 7) + padLeft("HP", 7) + "\n";
  for (const BodyPlace& p : places) {
    const BodyKind k = p.body.kind;
    std::string line =
        padRight(tabrelix::almanac::bodyName(p.body), 15) + padLeft(hourAngleText(p.ghaDeg), 10);
    // A figure the body lacks becomes an empty cell of full width, so the later columns stay in
    // line. The blanks this leaves at the end of a row are stripped before it is written.
    line += padLeft(k == BodyKind::aries ? "" : declinationText(p.decDeg), 13);
    line += padLeft(showsSha(k) ? hourAngleText(p.shaDeg) : "", 11);
    line += padLeft(showsVd(k) ? signedTenthsText(p.vArcminPerHour) : "", 7);
    // Only the text turns d into a change of the named declination. The records keep the rate with
    // north positive, so the two can differ in sign for a southern body.
    line += padLeft(showsVd(k) ? signedTenthsText(dAsNamed(p.decDeg, p.dArcminPerHour)) : "", 7);
    line += padLeft(showsSd(k) ? tenthsText(p.semiDiameterArcmin) : "", 7);
    line += padLeft(showsHp(p.body) ? tenthsText(p.horizontalParallaxArcmin) : "", 7);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

// The instant's time scales and the GHA of Aries: the fields every body shares.
OutputRecord instantRecord(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                           bool dut1Given) {
  OutputRecord r;
  r.add("timeUtc", recordUtc(at.utc))
      .add("ut1MinusUtcS", at.ut1MinusUtcS)
      .add("ut1Note", ut1Note(at, dut1Given))
      .add("ttMinusUtcS", at.ttMinusUtcS)
      .add("ttNote", ttNote(at))
      .add("ghaAriesDeg", ghaAriesDeg);
  return r;
}

// A figure of a body's place, or nothing where the body has no such figure.
std::optional<double> existing(bool exists, double figure) {
  // Keeps a figure that does not apply apart from a real 0: the former is an empty optional, the
  // latter a number.
  return exists ? std::optional(figure) : std::nullopt;
}

// One body's place. Aries is a point: it has a GHA and nothing else. A star
// has no v (its GHA is reckoned by SHA, with no adopted rate), no disc, no
// parallax and no distance the almanac knows.
OutputRecord bodyRecord(const BodyPlace& p) {
  const BodyKind k = p.body.kind;
  const bool point = k == BodyKind::aries;
  const bool solarSystem = k == BodyKind::sun || k == BodyKind::moon || k == BodyKind::planet;
  OutputRecord r;
  // The same ten names are added in the same order for each kind of body, and only the values may
  // be empty. The CSV rows rely on this to line up.
  r.add("body", tabrelix::almanac::bodyName(p.body))
      .add("bodyKind", bodyKindName(k))
      .add("ghaDeg", p.ghaDeg)
      .add("decDeg", existing(!point, p.decDeg))
      .add("shaDeg", existing(!point, p.shaDeg))
      .add("vArcminPerHour", existing(solarSystem, p.vArcminPerHour))
      .add("dArcminPerHour", existing(!point, p.dArcminPerHour))
      .add("semiDiameterArcmin", existing(solarSystem, p.semiDiameterArcmin))
      .add("horizontalParallaxArcmin", existing(solarSystem, p.horizontalParallaxArcmin))
      .add("distanceAu", existing(solarSystem, p.distanceAu));
  return r;
}

// The instant's fields and the body's, joined in one record.
OutputRecord csvRecord(const OutputRecord& instant, const OutputRecord& body) {
  // The instant's fields come first, so each row opens with the same six values.
  OutputRecord r = instant;
  for (const auto& f : body.fields()) r.append(f);
  return r;
}

// One row per body, each with the instant's fields.
std::string csvReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                      const std::vector<BodyPlace>& places, bool dut1Given) {
  const OutputRecord instant = instantRecord(at, ghaAriesDeg, dut1Given);
  // The model record is built from the Sun because it passes both tests in bodyRecord, so none of
  // its fields is empty. It does not depend on the places, so it exists even when there are none.
  CsvTable table(CsvTable::Rows::ofOneKind,
                 {csvRecord(instant, bodyRecord({tabrelix::almanac::sun}))});
  for (const BodyPlace& p : places) table.row(csvRecord(instant, bodyRecord(p)));
  return table.text();
}

// The instant's fields, then the bodies.
std::string jsonReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                       const std::vector<BodyPlace>& places, bool dut1Given) {
  JsonWriter json;
  json.beginObject();
  // The instant is written once here, as members of the outer object, where the CSV repeats it in
  // each row.
  writeJsonMembers(json, instantRecord(at, ghaAriesDeg, dut1Given));
  json.key("bodies").beginArray();
  for (const BodyPlace& p : places) writeJsonObject(json, bodyRecord(p));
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
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler that checks enum switches can report a new kind that is not handled.
  return "?";
}

std::string placeReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                        const std::vector<BodyPlace>& places, OutputFormat format) {
  // Whether UT1 was given is inferred from the figure itself: a difference of exactly 0 gives the
  // note that UT1 is taken as UTC.
  const bool dut1Given = at.ut1MinusUtcS != 0.0;
  switch (format) {
    case OutputFormat::csv:
      return csvReport(at, ghaAriesDeg, places, dut1Given);
    case OutputFormat::json:
      return jsonReport(at, ghaAriesDeg, places, dut1Given);
    case OutputFormat::text:
      break;
  }
  // Text is also the result for a format value that none of the cases matches.
  return textReport(at, ghaAriesDeg, places, dut1Given);
}

// A star's stored number counts from 0 and is shown from 1: 0 becomes 1 and 56 becomes 57. Stars
// numbered 57 or more, and bodies of other kinds, have no number: an empty field in CSV, null in
// JSON, blanks in text.
std::string bodyListReport(OutputFormat format) {
  const auto bodies = tabrelix::almanac::allBodies();
  if (format == OutputFormat::csv) {
    CsvWriter csv;
    // The header is written by hand, so its order must follow the fields of the rows below.
    csv.row().field("body").field("body_kind").field("star_number").field("aliases");
    for (const auto& b : bodies) {
      std::string aliases;
      // The bar goes before each alias but the first, so two aliases A and B share one field as
      // A|B.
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
          .key("bodyKind")
          .value(bodyKindName(b.kind));
      json.key("starNumber");
      if (b.kind == BodyKind::star && b.number < 57)
        json.value(b.number + 1);
      else
        json.null();
      json.key("aliases").beginArray();
      for (const auto alias : tabrelix::almanac::bodyAliases(b)) json.value(alias);
      json.endArray().endObject();
    }
    json.endArray();
    return json.text();
  }
  std::string out;
  for (const auto& b : bodies) {
    // Both branches are three characters wide for numbers up to 57, so the names start in the same
    // column.
    std::string line = b.kind == BodyKind::star && b.number < 57
                           ? padLeft(std::to_string(b.number + 1), 2) + " "
                           : "   ";
    line += tabrelix::almanac::bodyName(b);
    const auto aliases = tabrelix::almanac::bodyAliases(b);
    // The first alias opens the bracket and later ones add a comma, as in "Name  (also A, B)". The
    // closing bracket below depends on the same list being non-empty.
    for (std::size_t i = 0; i < aliases.size(); ++i)
      line += (i ? ", " : "  (also ") + std::string(aliases[i]);
    out += line + (aliases.empty() ? "\n" : ")\n");
  }
  return out;
}

}  // namespace tabrelix::cli::almanac

/*
 * Writes finished almanac daily pages as text, CSV or JSON; dailyReport takes one page and
 * dailyReports several. Text is built by textReport from one function per table. CSV and JSON both
 * draw on eachRecord, which walks a page in a fixed order and hands each row to a callback as a
 * kind and an OutputRecord, so a field added to a record function reaches both formats. Helpers
 * pass pointers into the page, which must therefore outlive them.
 */
#include "cli/daily_report.h"

#include <cmath>
#include <cstdio>
#include <span>

#include "cli/almanac_text.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_record.h"
#include "cli/record_time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli {

namespace {

using tabrelix::almanac::DailyPage;
using tabrelix::almanac::DayEvent;
using tabrelix::almanac::HourlyBody;
using tabrelix::almanac::pageHours;

// Two digits keep the hour column even: 7 gives "07".
std::string hourText(int h) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", h);
  return buffer;
}

// The date of the page as YYYY-MM-DD.
std::string dateText(const DailyPage& page) {
  return formatUtc(page.date).substr(0, 10);
}

// The page's heading: date and time scales.
std::string heading(const DailyPage& page, bool dut1Given) {
  return "Daily page " + dateText(page) + " (UT)   " + ut1Note(page.midnight, dut1Given) + "\n" +
         ttNote(page.midnight) + "\n";
}

// Aries, Sun and Moon hour by hour.
std::string sunMoonTable(const DailyPage& p) {
  // Both heading lines and the rows below must keep the same widths: 3, 10, 11, 12, 11, 5, 12, 6,
  // 6. The empty 12 on the first line stands over the Sun's declination.
  std::string out = "\n" + padRight("UT", 3) + padLeft("ARIES", 10) + padLeft("SUN", 11) +
                    padLeft("", 12) + padLeft("MOON", 11) + "\n";
  out += padRight(" h", 3) + padLeft("GHA", 10) + padLeft("GHA", 11) + padLeft("Dec", 12) +
         padLeft("GHA", 11) + padLeft("v", 5) + padLeft("Dec", 12) + padLeft("d", 6) +
         padLeft("HP", 6) + "\n";
  for (int h = 0; h < pageHours; ++h) {
    const auto i = static_cast<std::size_t>(h);
    out += padRight(hourText(h), 3) + padLeft(hourAngleText(p.aries.ghaDeg[i]), 10) +
           padLeft(hourAngleText(p.sun.ghaDeg[i]), 11) +
           padLeft(declinationText(p.sun.decDeg[i]), 12) +
           padLeft(hourAngleText(p.moon.ghaDeg[i]), 11) +
           padLeft(tenthsText(p.moon.vArcmin[i]), 5) +
           padLeft(declinationText(p.moon.decDeg[i]), 12) +
           padLeft(signedTenthsText(dAsNamed(p.moon.decDeg[i], p.moon.dArcmin[i])), 6) +
           padLeft(tenthsText(p.moon.hpArcmin[i]), 6) + "\n";
  }
  // The Sun has one mean d for the whole day, so it is put through dAsNamed with the declination
  // of 12h; the Moon's d above uses the declination of its own hour.
  const double sunD = dAsNamed(p.sun.decDeg[12], p.sun.meanDArcminPerHour);
  out += "    Sun SD " + tenthsText(p.sun.semiDiameterArcmin) + "  d " + signedTenthsText(sunD) +
         "      Moon SD " + tenthsText(p.moon.semiDiameterArcmin) + " (12h)\n";
  // Entry 0 of the equation of time is for 00h and entry 1 for 12h.
  out += "    Eqn. of time 00h " + equationOfTimeText(p.equationOfTimeMin[0]) + "  12h " +
         equationOfTimeText(p.equationOfTimeMin[1]) + "      Moon's age " +
         moonAgeText(p.moonAgeDays) + " d, " + moonPhaseText(p) + "\n";
  return out;
}

// Two planets hour by hour.
std::string planetTable(const DailyPage& p, std::size_t first) {
  // Prints planets first and first + 1, side by side. textReport calls it with 0 and 2, so a page
  // needs four planets. Each takes 26 characters: 12 for GHA, 12 for Dec and a gap of two.
  std::string out = "\n" + padRight("UT", 4);
  for (std::size_t k = first; k < first + 2; ++k)
    out += padLeft(tabrelix::almanac::bodyName(p.planets[k].body), 12) + padLeft("", 12) + "  ";
  out += "\n" + padRight(" h", 4);
  for (std::size_t k = first; k < first + 2; ++k)
    out += padLeft("GHA", 12) + padLeft("Dec", 12) + "  ";
  out += "\n";
  for (int h = 0; h < pageHours; ++h) {
    const auto i = static_cast<std::size_t>(h);
    out += padRight(hourText(h), 4);
    for (std::size_t k = first; k < first + 2; ++k)
      out += padLeft(hourAngleText(p.planets[k].ghaDeg[i]), 12) +
             padLeft(declinationText(p.planets[k].decDeg[i]), 12) + "  ";
    out += "\n";
  }
  out += "   ";
  // The mean v and d share one field of 24, the width of the planet's GHA and Dec columns
  // together.
  for (std::size_t k = first; k < first + 2; ++k) {
    const HourlyBody& b = p.planets[k];
    const double dNamed = dAsNamed(b.decDeg[12], b.meanDArcminPerHour);
    out +=
        padLeft("v " + signedTenthsText(b.meanVArcminPerHour) + "  d " + signedTenthsText(dNamed),
                24) +
        "  ";
  }
  return out + "\n";
}

// The stars in two columns, alphabetically down each.
std::string starTable(const DailyPage& p) {
  std::string out = "\nSTARS at 12h" + std::string("\n");
  const std::string head = padRight("Name", 15) + padLeft("SHA", 10) + padLeft("Dec", 12);
  out += head + "    " + head + "\n";
  // Rounded up, so an odd star goes to the left column: 57 stars make 29 rows, with star r beside
  // star r + 29.
  const std::size_t rows = (p.stars.size() + 1) / 2;
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t c = 0; c < 2; ++c) {
      const std::size_t i = c * rows + r;
      // Only the right-hand place of the last row can be missing. With 57 stars, row 28 would need
      // star 57, one past the end, and the line stops after its left half.
      if (i >= p.stars.size()) break;
      const auto& s = p.stars[i];
      line += (c ? "    " : "") + padRight(tabrelix::almanac::bodyName(s.body), 15) +
              padLeft(hourAngleText(s.shaDeg), 10) + padLeft(declinationText(s.decDeg), 12);
    }
    out += line + "\n";
  }
  return out;
}

// Meridian passages of the Sun, Moon, Aries and planets.
std::string passageTable(const DailyPage& p) {
  std::string out = "\nMERIDIAN PASSAGE (UT at Greenwich)\n";
  out += "  Sun " + eventText(p.sunPassage.upper, false) + "   Moon upper " +
         eventText(p.moonPassage.upper, false) + " lower " + eventText(p.moonPassage.lower, false) +
         "   Aries " + eventText(p.ariesPassage.upper, false) + "\n";
  out += " ";
  // planetPassages runs parallel to planets: entry k of one belongs to entry k of the other.
  for (std::size_t k = 0; k < 4; ++k)
    out += " " + std::string(tabrelix::almanac::bodyName(p.planets[k].body)) + " " +
           eventText(p.planetPassages[k].upper, false) + "  ";
  return out + "\n";
}

// Sunrise, sunset, twilights, moonrise and moonset by latitude.
std::string phenomenaTable(const DailyPage& p) {
  std::string out = "\nSUN AND MOON (UT on the Greenwich meridian; elsewhere local mean time)\n";
  out += padRight("Lat", 8) + padLeft("Naut.", 7) + padLeft("Civil", 7) + padLeft("Sun-", 8) +
         padLeft("Sun-", 8) + padLeft("Civil", 7) + padLeft("Naut.", 7) + padLeft("Moon-", 8) +
         padLeft("Moon-", 8) + "\n";
  out += padRight("", 8) + padLeft("twil.", 7) + padLeft("twil.", 7) + padLeft("rise", 8) +
         padLeft("set", 8) + padLeft("twil.", 7) + padLeft("twil.", 7) + padLeft("rise", 8) +
         padLeft("set", 8) + "\n";
  // The columns follow the day, from morning twilights to evening ones, then the Moon. Only the
  // four twilight columns pass true to eventText, which changes how a Sun that stays above the
  // limit is shown.
  for (const auto& ph : p.phenomena) {
    out += padRight(latitudeLabel(ph.latitudeDeg), 8) +
           padLeft(eventText(ph.nauticalTwilightBegins, true), 7) +
           padLeft(eventText(ph.civilTwilightBegins, true), 7) +
           padLeft(eventText(ph.sunrise, false), 8) + padLeft(eventText(ph.sunset, false), 8) +
           padLeft(eventText(ph.civilTwilightEnds, true), 7) +
           padLeft(eventText(ph.nauticalTwilightEnds, true), 7) +
           padLeft(eventText(ph.moonrise, false), 8) + padLeft(eventText(ph.moonset, false), 8) +
           "\n";
  }
  return out;
}

// `text` with the spaces at the end of each line taken off.
std::string withoutTrailingSpaces(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  // Copies line by line up to each newline. Whatever follows the last newline is not copied, so
  // the text must end in one, as every table here does. A line of spaces alone becomes an empty
  // line.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.append(line).push_back('\n');
  }
  return out;
}

// The order of the calls is the order on the printed page; the planets come as two tables, 0 and
// 1, then 2 and 3.
std::string textReport(const DailyPage& p, bool dut1Given) {
  return withoutTrailingSpaces(heading(p, dut1Given) + sunMoonTable(p) + planetTable(p, 0) +
                               planetTable(p, 2) + starTable(p) + passageTable(p) +
                               phenomenaTable(p));
}

// An event's time in full, or nothing when it has none that day.
std::optional<std::string> eventUtc(const DailyPage& p, const DayEvent& e) {
  // An event that does not happen has no usable hour, so its kind is tested first. For one that
  // does, 6.5 hours become 23400 seconds of the page's date, 06:30.
  if (e.kind != DayEvent::Kind::at) return std::nullopt;
  return recordUtc(tabrelix::almanac::atSecondsOfDay(p.date, e.hoursUt * 3600.0));
}

// The state of an event in the records: "at", "notThisDay", "alwaysAbove", "alwaysBelow".
std::string_view eventState(const DayEvent& e) {
  // These are the same words that crossingStateWord uses for the Sun's crossings, so a reader of
  // the records meets one vocabulary; keep the two in step.
  switch (e.kind) {
    case DayEvent::Kind::at:
      return "at";
    case DayEvent::Kind::none:
      return "notThisDay";
    case DayEvent::Kind::allAbove:
      return "alwaysAbove";
    case DayEvent::Kind::allBelow:
      return "alwaysBelow";
  }
  return "notThisDay";
}

// Every hourly body of the page, with its name.
std::vector<const HourlyBody*> hourlyBodies(const DailyPage& p) {
  // The pointers lead into p and hold only while it lives. Their order is the order of the hourly
  // rows.
  std::vector<const HourlyBody*> all = {&p.aries, &p.sun, &p.moon};
  for (const auto& planet : p.planets) all.push_back(&planet);
  return all;
}

// A label for an event that stays in the page: `at` points to it without owning it, and the event
// may be of any kind, including one with no time that day.
struct NamedEvent {
  std::string_view body;
  std::string_view event;
  const DayEvent* at;
};

// The phenomena of one latitude as body, event and time.
std::vector<NamedEvent> namedEvents(const tabrelix::almanac::Phenomena& ph) {
  return {{"Sun", "nauticalTwilightBegins", &ph.nauticalTwilightBegins},
          {"Sun", "civilTwilightBegins", &ph.civilTwilightBegins},
          {"Sun", "sunrise", &ph.sunrise},
          {"Sun", "sunset", &ph.sunset},
          {"Sun", "civilTwilightEnds", &ph.civilTwilightEnds},
          {"Sun", "nauticalTwilightEnds", &ph.nauticalTwilightEnds},
          {"Moon", "moonrise", &ph.moonrise},
          {"Moon", "moonset", &ph.moonset}};
}

// The meridian passages as body, upper or lower, and time.
std::vector<NamedEvent> namedPassages(const DailyPage& p) {
  std::vector<NamedEvent> all = {{"Sun", "upperTransit", &p.sunPassage.upper},
                                 {"Moon", "upperTransit", &p.moonPassage.upper},
                                 {"Moon", "lowerTransit", &p.moonPassage.lower},
                                 {"Aries", "upperTransit", &p.ariesPassage.upper}};
  // As in the text table, a planet and its passage are matched by index.
  for (std::size_t k = 0; k < 4; ++k)
    all.push_back({tabrelix::almanac::bodyName(p.planets[k].body), "upperTransit",
                   &p.planetPassages[k].upper});
  return all;
}

// The page's day, its time scales and the Moon's age and phase at 12h.
OutputRecord pageRecord(const DailyPage& p, bool dut1Given) {
  OutputRecord r;
  r.add("date", dateText(p))
      .add("ut1MinusUtcS", p.midnight.ut1MinusUtcS)
      .add("ut1Note", ut1Note(p.midnight, dut1Given))
      .add("ttMinusUtcS", p.midnight.ttMinusUtcS)
      .add("ttNote", ttNote(p.midnight))
      .add("moonAgeDays", p.moonAgeDays)
      .add("illuminatedFraction", p.moonLitFraction)
      .add("waxing", p.moonWaxing);
  return r;
}

// The equation of time at 00h (k = 0) or 12h (k = 1).
OutputRecord equationOfTimeRecord(const DailyPage& p, std::size_t k) {
  tabrelix::almanac::UtcDateTime t = p.date;
  // Only the hour changes; the rest of the time is that of the page's date.
  t.hour = k == 0 ? 0 : 12;
  OutputRecord r;
  // Minutes become seconds and are not rounded here, unlike in equationOfTimeText: -3.51 minutes
  // is written as about -210.6.
  r.add("timeUtc", recordUtc(t)).add("equationOfTimeS", p.equationOfTimeMin[k] * 60.0);
  return r;
}

// A figure, or nothing where the body has no such figure.
std::optional<double> existing(bool exists, double figure) {
  // The figure is evaluated by the caller whether or not it exists, so even the arrays of Aries
  // must have an entry for the hour asked.
  return exists ? std::optional(figure) : std::nullopt;
}

// One body at one hour. v and d are the Moon's of that hour, and the page's
// mean for the Sun and planets, as the page prints them; Aries, a point, has
// a GHA only.
OutputRecord hourlyRecord(const DailyPage& p, const HourlyBody& b, int h) {
  const auto i = static_cast<std::size_t>(h);
  tabrelix::almanac::UtcDateTime t = p.date;
  t.hour = h;
  // Chooses between the Moon's own hourly v and d and the daily means of the others.
  const bool moon = b.body.kind == tabrelix::almanac::BodyKind::moon;
  const bool body = b.body.kind != tabrelix::almanac::BodyKind::aries;
  OutputRecord r;
  // The records carry d with its plain sign, as the rate of the declination itself; only the text
  // report passes it through dAsNamed.
  r.add("timeUtc", recordUtc(t))
      .add("body", tabrelix::almanac::bodyName(b.body))
      .add("ghaDeg", b.ghaDeg[i])
      .add("decDeg", existing(body, b.decDeg[i]))
      .add("vArcminPerHour", existing(body, moon ? b.vArcmin[i] : b.meanVArcminPerHour))
      .add("dArcminPerHour", existing(body, moon ? b.dArcmin[i] : b.meanDArcminPerHour))
      .add("horizontalParallaxArcmin", existing(body, b.hpArcmin[i]))
      .add("semiDiameterArcmin", existing(body, b.semiDiameterArcmin));
  return r;
}

// A star at 12h.
OutputRecord starRecord(const DailyPage& p, const tabrelix::almanac::PageStar& s) {
  // Stars are given once a day, so their record is timed at 12h, as the heading of the text table
  // says.
  tabrelix::almanac::UtcDateTime noon = p.date;
  noon.hour = 12;
  OutputRecord r;
  r.add("timeUtc", recordUtc(noon))
      .add("body", tabrelix::almanac::bodyName(s.body))
      .add("shaDeg", s.shaDeg)
      .add("decDeg", s.decDeg);
  return r;
}

// A meridian passage.
OutputRecord passageRecord(const DailyPage& p, const NamedEvent& e) {
  OutputRecord r;
  // The time is empty for an event that does not happen; the state field then tells why.
  r.add("timeUtc", eventUtc(p, *e.at))
      .add("body", e.body)
      .add("event", e.event)
      .add("state", eventState(*e.at));
  return r;
}

// A rising, setting or twilight at one latitude.
OutputRecord phenomenonRecord(const DailyPage& p, double latDeg, const NamedEvent& e) {
  OutputRecord r;
  r.add("timeUtc", eventUtc(p, *e.at))
      .add("body", e.body)
      .add("latDeg", latDeg)
      .add("event", e.event)
      .add("state", eventState(*e.at));
  return r;
}

// Calls `row(kind, record)` for every row of the page, in order.
template <typename Row>
void eachRecord(const DailyPage& p, bool dut1Given, Row row) {
  // The page's own record must come first: writeJsonPage takes the front row for the fields of the
  // page.
  row("page", pageRecord(p, dut1Given));
  for (const HourlyBody* b : hourlyBodies(p))
    for (int h = 0; h < pageHours; ++h) row("hourly", hourlyRecord(p, *b, h));
  for (const auto& s : p.stars) row("star", starRecord(p, s));
  for (const auto& e : namedPassages(p)) row("meridianPassage", passageRecord(p, e));
  for (std::size_t k = 0; k < 2; ++k) row("equationOfTime", equationOfTimeRecord(p, k));
  for (const auto& ph : p.phenomena)
    for (const auto& e : namedEvents(ph)) row("phenomenon", phenomenonRecord(p, ph.latitudeDeg, e));
}

// CSV: one table of records of every page, each with its section: page,
// hourly, star, meridianPassage, equationOfTime, phenomenon.
std::string csvReport(std::span<const DailyPage> pages, bool dut1Given) {
  // Needs at least one page, because the first supplies the samples below. dailyReport passes one,
  // and dailyReports returns early when there are none.
  const DailyPage& p = pages.front();
  // One sample record of each kind is handed to the table before the rows. Any event will do as
  // the probe, since passageRecord and phenomenonRecord add the same fields whatever the event. A
  // new kind in eachRecord needs its sample here too.
  const NamedEvent probe{"Sun", "upperTransit", &p.sunPassage.upper};
  CsvTable table(
      CsvTable::Rows::ofKinds,
      {pageRecord(p, dut1Given), hourlyRecord(p, p.sun, 0), starRecord(p, {tabrelix::almanac::sun}),
       passageRecord(p, probe), phenomenonRecord(p, 0, probe), equationOfTimeRecord(p, 0)});
  for (const DailyPage& page : pages)
    eachRecord(page, dut1Given,
               [&](std::string_view kind, const OutputRecord& r) { table.row(kind, r); });
  return table.text();
}

// JSON: the page's fields, then one array of records for each section.
void writeJsonPage(JsonWriter& json, const DailyPage& p, bool dut1Given) {
  // Pairs the kind used by eachRecord with the name of its JSON array. Apart from "page", a kind
  // missing from this list would be left out of the JSON without any error.
  constexpr std::pair<std::string_view, const char*> sections[] = {
      {"hourly", "hourly"},
      {"star", "stars"},
      {"meridianPassage", "meridianPassages"},
      {"equationOfTime", "equationOfTime"},
      {"phenomenon", "phenomena"}};
  // The rows are gathered first because each section is written as one whole array. The kinds are
  // kept as views, which is sound because eachRecord passes string literals.
  std::vector<std::pair<std::string_view, OutputRecord>> rows;
  eachRecord(p, dut1Given,
             [&](std::string_view kind, const OutputRecord& r) { rows.emplace_back(kind, r); });
  json.beginObject();
  writeJsonMembers(json, rows.front().second);  // the page's own fields
  // Goes through all the rows once per section, keeping their order; a section with no rows still
  // gets an empty array.
  for (const auto& [kind, name] : sections) {
    json.key(name).beginArray();
    for (const auto& [rowKind, record] : rows)
      if (rowKind == kind) writeJsonObject(json, record);
    json.endArray();
  }
  json.endObject();
}

}  // namespace

std::string equationOfTimeText(double minutes) {
  // The whole time is rounded to seconds before it is split, so the seconds never read 60: -3.51
  // minutes is 210.6 seconds, rounded to 211, and gives "-03:31". The minus is dropped when the
  // rounded time is zero, so -0.004 gives "+00:00".
  const long seconds = std::lround(std::fabs(minutes) * 60.0);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%02ld:%02ld", minutes < 0 && seconds > 0 ? "-" : "+",
                seconds / 60, seconds % 60);
  return buffer;
}

std::string moonAgeText(double days) {
  // Whole days, rounded to the nearest: 14.6 gives "15".
  return std::to_string(std::lround(days));
}

std::string moonPhaseText(const DailyPage& page) {
  const long percent = std::lround(page.moonLitFraction * 100.0);
  std::string phase = std::to_string(percent) + "% lit";
  // Tested on the rounded percentage, so a fraction of 0.996 reads "100% lit" and says nothing of
  // waxing or waning.
  if (percent > 0 && percent < 100) phase += page.moonWaxing ? ", waxing" : ", waning";
  return phase;
}

std::string eventText(const DayEvent& event, bool twilight) {
  // The twilight flag matters only for allAbove: "////" in a twilight column, "above" for a
  // rising, setting or passage.
  switch (event.kind) {
    case DayEvent::Kind::none:
      return "--:--";
    case DayEvent::Kind::allAbove:
      return twilight ? "////" : "above";
    case DayEvent::Kind::allBelow:
      return "below";
    case DayEvent::Kind::at:
      break;
  }
  // Rounded once to the minute; 23:59.7 shows as 24:00, as the almanac would print it.
  const long minutes = std::lround(event.hoursUt * 60.0);
  // Splitting the already rounded minutes keeps the minute below 60: 5.999 hours is 359.94
  // minutes, rounded to 360, and reads "06:00", not "05:60".
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", minutes / 60, minutes % 60);
  return buffer;
}

std::string dailyReport(const DailyPage& page, OutputFormat format, bool dut1Given) {
  // One page in JSON is a bare object, without the "days" array that dailyReports puts round its
  // pages. Text is the way out below the switch.
  switch (format) {
    case OutputFormat::csv:
      return csvReport({&page, 1}, dut1Given);
    case OutputFormat::json: {
      JsonWriter json;
      writeJsonPage(json, page, dut1Given);
      return json.text();
    }
    case OutputFormat::text:
      break;
  }
  return textReport(page, dut1Given);
}

std::string dailyReports(std::span<const DailyPage> pages, OutputFormat format, bool dut1Given) {
  // No pages give an empty string in every format, JSON included; csvReport relies on this when it
  // reads the first page.
  if (pages.empty()) return {};
  switch (format) {
    case OutputFormat::csv:
      return csvReport(pages, dut1Given);
    case OutputFormat::json: {
      JsonWriter json;
      json.beginObject().key("days").beginArray();
      for (const DailyPage& page : pages) writeJsonPage(json, page, dut1Given);
      json.endArray().endObject();
      return json.text();
    }
    case OutputFormat::text:
      break;
  }
  std::string text;
  for (const DailyPage& page : pages) {
    // Puts an empty line between pages but none before the first; each page's text already ends in
    // a newline.
    if (!text.empty()) text += "\n";
    text += textReport(page, dut1Given);
  }
  return text;
}

}  // namespace tabrelix::cli

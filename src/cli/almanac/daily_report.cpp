/*
 * Turns one finished DailyPage into text, CSV or JSON; apart from rounding, signs and layout
 * nothing is worked out here. dailyReport picks the form. The text form joins a heading and
 * tables, each made of whole lines, and then trims the line ends. CSV and JSON walk the same lists
 * from hourlyBodies, namedPassages and namedEvents, which hold pointers into the page, so the page
 * must outlive them. The text form rounds angles and times for reading, while the other two hand
 * the angles to their writers as plain numbers.
 */
#include "cli/almanac/daily_report.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "cli/almanac/almanac_text.h"
#include "cli/almanac/place_report.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace tabrelix::cli::almanac {

namespace {

using tabrelix::almanac::DailyPage;
using tabrelix::almanac::DayEvent;
using tabrelix::almanac::HourlyBody;
using tabrelix::almanac::pageHours;

// Fills with a zero to two digits, so hour 7 is "07".
std::string hourText(int h) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", h);
  return buffer;
}

// The date of the page as YYYY-MM-DD.
std::string dateText(const DailyPage& page) {
  // Keeps the first ten characters of the formatted time, which are the date, and drops the time
  // of day.
  return formatUtc(page.date).substr(0, 10);
}

// The page's heading: date and time scales.
std::string heading(const DailyPage& page, bool dut1Given) {
  return "Daily page " + dateText(page) + " (UT)   " + ut1Note(page.midnight, dut1Given) + "\n" +
         ttNote(page.midnight) + "\n";
}

// Aries, Sun and Moon hour by hour.
std::string sunMoonTable(const DailyPage& p) {
  // The columns add up to 3 + 10 + 11 + 12 + 11 + 5 + 12 + 6 + 6 = 76, within the 80 the tables
  // must fit. Nothing ties the widths of the headings to those of the hourly rows, so a change to
  // one must be made in the others too.
  std::string out = "\n" + padRight("UT", 3) + padLeft("ARIES", 10) + padLeft("SUN", 11) +
                    padLeft("", 12) + padLeft("MOON", 11) + "\n";
  out += padRight(" h", 3) + padLeft("GHA", 10) + padLeft("GHA", 11) + padLeft("Dec", 12) +
         padLeft("GHA", 11) + padLeft("v", 5) + padLeft("Dec", 12) + padLeft("d", 6) +
         padLeft("HP", 6) + "\n";
  for (int h = 0; h < pageHours; ++h) {
    const auto i = static_cast<std::size_t>(h);
    // v and HP pass through tenthsText, which drops a sign, while d keeps one that depends on the
    // declination of the same hour. Moving north by 10' an hour, the Moon shows -10.0 while it is
    // south of the equator and +10.0 once it is north.
    out += padRight(hourText(h), 3) + padLeft(hourAngleText(p.aries.ghaDeg[i]), 10) +
           padLeft(hourAngleText(p.sun.ghaDeg[i]), 11) +
           padLeft(declinationText(p.sun.decDeg[i]), 12) +
           padLeft(hourAngleText(p.moon.ghaDeg[i]), 11) +
           padLeft(tenthsText(p.moon.vArcmin[i]), 5) +
           padLeft(declinationText(p.moon.decDeg[i]), 12) +
           padLeft(signedTenthsText(dAsNamed(p.moon.decDeg[i], p.moon.dArcmin[i])), 6) +
           padLeft(tenthsText(p.moon.hpArcmin[i]), 6) + "\n";
  }
  // The mean change belongs to no single hour, so the declination at 12h decides its sign: 15 S
  // with a mean of +0.7' northwards is shown as -0.7.
  const double sunD = dAsNamed(p.sun.decDeg[12], p.sun.meanDArcminPerHour);
  out += "    Sun SD " + tenthsText(p.sun.semiDiameterArcmin) + "  d " + signedTenthsText(sunD) +
         "      Moon SD " + tenthsText(p.moon.semiDiameterArcmin) + " (12h)\n";
  return out;
}

// Two planets hour by hour.
std::string planetTable(const DailyPage& p, std::size_t first) {
  // Shows the planets at `first` and `first + 1`. textReport asks for 0 and 2, so the page must
  // hold four planets.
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
  for (std::size_t k = first; k < first + 2; ++k) {
    const HourlyBody& b = p.planets[k];
    // Only d is turned to the named declination, by its value at 12h as for the Sun. v corrects
    // the hour angle, so its sign is left as it is.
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
  // Rounds up, so an odd star goes to the left column: 57 stars give 58 / 2 = 29 rows, with 29
  // names on the left and 28 on the right.
  const std::size_t rows = (p.stars.size() + 1) / 2;
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t c = 0; c < 2; ++c) {
      // Runs down the first column, then down the second: with 29 rows, row 0 shows stars 0 and
      // 29, row 1 shows stars 1 and 30. Nothing is sorted here, so the order is that of p.stars.
      const std::size_t i = c * rows + r;
      // Only the right column can run out, in the last row of an odd count; that line ends after
      // its left star.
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
  // planets and planetPassages run in parallel: index k must mean the same planet in both.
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
  for (const auto& ph : p.phenomena) {
    // The twilight cells pass true and the others false, so a Sun that stays up all day prints
    // "////" under twilight but "above" under rise and set. The cells must keep the order of the
    // two heading rows above.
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
  // Only text up to a newline is copied, so anything after the last one would be lost. Each part
  // of the report therefore has to end with a newline.
  std::string out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.append(line).push_back('\n');
  }
  return out;
}

std::string textReport(const DailyPage& p, bool dut1Given) {
  return withoutTrailingSpaces(heading(p, dut1Given) + sunMoonTable(p) + planetTable(p, 0) +
                               planetTable(p, 2) + starTable(p) + passageTable(p) +
                               phenomenaTable(p));
}

// An event as an ISO UTC time (csv and json), or "" when it has none.
std::string eventUtc(const DailyPage& p, const DayEvent& e) {
  if (e.kind != DayEvent::Kind::at) return {};
  // hoursUt counts from 00h of the page's date: 6.7 is 6.7 * 3600 = 24120 s, which is 06:42:00.
  // Unlike eventText, this does not round to the minute first.
  return formatUtc(tabrelix::almanac::atSecondsOfDay(p.date, e.hoursUt * 3600.0), 0);
}

// The state of an event: "at", "none", "above", "below".
std::string_view eventState(const DayEvent& e) {
  // These words go into both CSV and JSON, so a change here changes both formats. A kind outside
  // the four cases reads as "none".
  switch (e.kind) {
    case DayEvent::Kind::at:
      return "at";
    case DayEvent::Kind::none:
      return "none";
    case DayEvent::Kind::allAbove:
      return "above";
    case DayEvent::Kind::allBelow:
      return "below";
  }
  return "none";
}

// Every hourly body of the page, with its name.
std::vector<const HourlyBody*> hourlyBodies(const DailyPage& p) {
  // This order is the order of the hourly blocks in CSV and JSON. The pointers avoid copying the
  // hourly series and are valid only as long as `p`.
  std::vector<const HourlyBody*> all = {&p.aries, &p.sun, &p.moon};
  for (const auto& planet : p.planets) all.push_back(&planet);
  return all;
}

// Owns neither the name nor the event; `event` points into the page.
struct NamedEvent {
  std::string_view name;
  const DayEvent* event;
};

// The phenomena of one latitude as name and event.
std::vector<NamedEvent> namedEvents(const tabrelix::almanac::Phenomena& ph) {
  // Each name serves as a CSV cell and as a JSON key. csvReport also tells the Moon from the Sun
  // by the prefix "moon", so a further Moon event would need a name that starts with it.
  return {{"nautical_twilight_begins", &ph.nauticalTwilightBegins},
          {"civil_twilight_begins", &ph.civilTwilightBegins},
          {"sunrise", &ph.sunrise},
          {"sunset", &ph.sunset},
          {"civil_twilight_ends", &ph.civilTwilightEnds},
          {"nautical_twilight_ends", &ph.nauticalTwilightEnds},
          {"moonrise", &ph.moonrise},
          {"moonset", &ph.moonset}};
}

// The meridian passages as name and event.
std::vector<NamedEvent> namedPassages(const DailyPage& p) {
  // The Moon alone has two entries. csvReport compares with the exact text "Moon lower" to fill
  // its event column, so both spellings must change together. JSON has no such field, and there
  // the name alone tells the two passages apart.
  std::vector<NamedEvent> all = {{"Sun", &p.sunPassage.upper},
                                 {"Moon", &p.moonPassage.upper},
                                 {"Moon lower", &p.moonPassage.lower},
                                 {"Aries", &p.ariesPassage.upper}};
  for (std::size_t k = 0; k < 4; ++k)
    all.push_back({tabrelix::almanac::bodyName(p.planets[k].body), &p.planetPassages[k].upper});
  return all;
}

// One record of the CSV page; a figure left NaN and a text left empty are empty cells.
struct CsvRecord {
  static constexpr double none = std::numeric_limits<double>::quiet_NaN();
  // The initializers in csvReport must name the members in this order, as the language requires. A
  // member they leave out takes its default, which makes an empty cell.
  std::string_view section;
  std::string utc;
  std::string_view body;
  double ghaDeg = none, decDeg = none, shaDeg = none, vArcminPerHour = none, dArcminPerHour = none,
         hpArcmin = none, sdArcmin = none, latitudeDeg = none;
  std::string_view event{}, state{};
};

// Writes the header of the CSV page.
void csvHeader(CsvWriter& csv) {
  // Thirteen columns, which csvRow repeats in the same order. Nothing checks the two lists against
  // each other, so a new column must be added to both at the same position.
  csv.row()
      .field("section")
      .field("utc")
      .field("body")
      .field("gha_deg")
      .field("dec_deg")
      .field("sha_deg")
      .field("v_arcmin_per_h")
      .field("d_arcmin_per_h")
      .field("hp_arcmin")
      .field("sd_arcmin")
      .field("latitude_deg")
      .field("event")
      .field("state");
}

// Writes one record in the header's order of columns.
void csvRow(CsvWriter& csv, const CsvRecord& r) {
  // Writes all thirteen cells for each record, so that sections with different figures fit one
  // table.
  csv.row()
      .field(r.section)
      .field(r.utc)
      .field(r.body)
      .field(r.ghaDeg)
      .field(r.decDeg)
      .field(r.shaDeg)
      .field(r.vArcminPerHour)
      .field(r.dArcminPerHour)
      .field(r.hpArcmin)
      .field(r.sdArcmin)
      .field(r.latitudeDeg)
      .field(r.event)
      .field(r.state);
}

// CSV: one table of records, each with its section: hourly, star, passage, phenomenon.
std::string csvReport(const DailyPage& p) {
  CsvWriter csv;
  csvHeader(csv);
  for (const HourlyBody* b : hourlyBodies(p)) {
    for (int h = 0; h < pageHours; ++h) {
      const auto i = static_cast<std::size_t>(h);
      tabrelix::almanac::UtcDateTime t = p.date;
      // Only the hour of the copied date changes, so row h is stamped h o'clock on the page's own
      // day.
      t.hour = h;
      // The Moon has a v and d of its own for each hour; for the other bodies one mean is repeated
      // in each row. d stays north positive here, without dAsNamed, so the Sun at 15 S moving
      // north by 0.7' has +0.7 in CSV and -0.7 in the text.
      const bool moon = b->body.kind == tabrelix::almanac::BodyKind::moon;
      csvRow(csv, {.section = "hourly",
                   .utc = formatUtc(t),
                   .body = tabrelix::almanac::bodyName(b->body),
                   .ghaDeg = b->ghaDeg[i],
                   .decDeg = b->decDeg[i],
                   .vArcminPerHour = moon ? b->vArcmin[i] : b->meanVArcminPerHour,
                   .dArcminPerHour = moon ? b->dArcmin[i] : b->meanDArcminPerHour,
                   .hpArcmin = b->hpArcmin[i],
                   .sdArcmin = b->semiDiameterArcmin});
    }
  }
  // The stars have one position for the whole page, stamped with the same 12h that heads their
  // table in the text.
  tabrelix::almanac::UtcDateTime noon = p.date;
  noon.hour = 12;
  for (const auto& s : p.stars)
    csvRow(csv, {.section = "star",
                 .utc = formatUtc(noon),
                 .body = tabrelix::almanac::bodyName(s.body),
                 .decDeg = s.decDeg,
                 .shaDeg = s.shaDeg});
  // A passage without a time keeps its row: utc is left empty and state tells why.
  for (const auto& e : namedPassages(p))
    csvRow(csv, {.section = "meridian_passage",
                 .utc = eventUtc(p, *e.event),
                 .body = e.name,
                 .event = e.name == "Moon lower" ? "lower" : "upper",
                 .state = eventState(*e.event)});
  // Eight rows for each latitude, whether the events happen or not.
  for (const auto& ph : p.phenomena)
    for (const auto& e : namedEvents(ph))
      csvRow(csv, {.section = "phenomenon",
                   .utc = eventUtc(p, *e.event),
                   .body = e.name.starts_with("moon") ? "Moon" : "Sun",
                   .latitudeDeg = ph.latitudeDeg,
                   .event = e.name,
                   .state = eventState(*e.event)});
  return csv.text();
}

// An event's members in JSON: its state, and its time or null.
void eventMembers(JsonWriter& json, const DailyPage& p, const DayEvent& e) {
  // Adds to an object that the caller has opened and must close. Both keys are written for each
  // event, with a null time when there is none, so a reader need not test whether "utc" exists.
  json.key("state").value(eventState(e)).key("utc");
  if (e.kind == DayEvent::Kind::at)
    json.value(eventUtc(p, e));
  else
    json.null();
}

// JSON: the page as one object.
std::string jsonReport(const DailyPage& p, bool dut1Given) {
  JsonWriter json;
  json.beginObject().key("date").value(dateText(p));
  json.key("ut1MinusUtcS")
      .value(p.midnight.ut1MinusUtcS)
      .key("ut1Note")
      .value(ut1Note(p.midnight, dut1Given));
  json.key("ttMinusUtcS").value(p.midnight.ttMinusUtcS).key("ttNote").value(ttNote(p.midnight));
  json.key("hourly").beginArray();
  for (const HourlyBody* b : hourlyBodies(p)) {
    json.beginObject().key("body").value(tabrelix::almanac::bodyName(b->body));
    // Writes element h as the value for hour h, and exactly pageHours of them, so a series must
    // hold at least that many.
    const auto series = [&](const char* name, const auto& values) {
      json.key(name).beginArray();
      for (int h = 0; h < pageHours; ++h) json.value(values[static_cast<std::size_t>(h)]);
      json.endArray();
    };
    series("ghaDeg", b->ghaDeg);
    series("decDeg", b->decDeg);
    // The other bodies get no hourly v, d or parallax arrays in JSON; their v and d appear only as
    // the means below, which the Moon gets as well.
    if (b->body.kind == tabrelix::almanac::BodyKind::moon) {
      series("vArcminPerHour", b->vArcmin);
      series("dArcminPerHour", b->dArcmin);
      series("horizontalParallaxArcmin", b->hpArcmin);
    }
    json.key("meanVArcminPerHour")
        .value(b->meanVArcminPerHour)
        .key("meanDArcminPerHour")
        .value(b->meanDArcminPerHour);
    json.key("semiDiameterArcmin").value(b->semiDiameterArcmin).endObject();
  }
  json.endArray().key("stars").beginArray();
  for (const auto& s : p.stars)
    json.beginObject()
        .key("body")
        .value(tabrelix::almanac::bodyName(s.body))
        .key("shaDeg")
        .value(s.shaDeg)
        .key("decDeg")
        .value(s.decDeg)
        .endObject();
  json.endArray().key("meridianPassages").beginArray();
  for (const auto& e : namedPassages(p)) {
    json.beginObject().key("body").value(e.name);
    eventMembers(json, p, *e.event);
    json.endObject();
  }
  json.endArray().key("phenomena").beginArray();
  for (const auto& ph : p.phenomena) {
    json.beginObject().key("latitudeDeg").value(ph.latitudeDeg);
    // The event names are keys within the object of one latitude, so no two of them may be equal.
    for (const auto& e : namedEvents(ph)) {
      json.key(e.name).beginObject();
      eventMembers(json, p, *e.event);
      json.endObject();
    }
    json.endObject();
  }
  json.endArray().endObject();
  return json.text();
}

}  // namespace

std::string eventText(const DayEvent& event, bool twilight) {
  // `twilight` matters only for allAbove: the Sun then never sinks to the twilight limit, so
  // twilight lasts all night. Each of the fixed texts has at most five characters and fits the
  // narrowest column it is used in.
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
  char buffer[48];
  // Hours and minutes both come from the one rounded count, so a carry cannot go wrong: 6.995 h is
  // 419.7 minutes, rounded to 420, which gives 07:00 and not 06:60.
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", minutes / 60, minutes % 60);
  return buffer;
}

std::string dailyReport(const DailyPage& page, OutputFormat format, bool dut1Given) {
  // CSV has no cell for the note on UT1, so it is not told of dut1Given. The text case only
  // breaks, which makes text the result for a value outside these cases too.
  switch (format) {
    case OutputFormat::csv:
      return csvReport(page);
    case OutputFormat::json:
      return jsonReport(page, dut1Given);
    case OutputFormat::text:
      break;
  }
  return textReport(page, dut1Given);
}

}  // namespace tabrelix::cli::almanac

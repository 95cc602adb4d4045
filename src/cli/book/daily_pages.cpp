// The daily pages set as text lines in the almanac's columns.
#include "cli/book/daily_pages.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "cli/almanac_text.h"
#include "cli/daily_report.h"
#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::book {

namespace {

using tabrelix::almanac::DailyPage;
using tabrelix::almanac::HourlyBody;
using tabrelix::almanac::pageHours;

constexpr int kHoursBetweenRules = 6;  // the hours are ruled off in sixes, as printed

std::string twoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// The rows of the 24 hours ruled off after 05h, 11h and 17h.
void ruleHours(BookPage& page, std::size_t firstHourLine) {
  // Runs through h = 5, 11 and 17. The next value, 23, fails the bound, so the last hour gets no
  // rule of its own. The stored numbers are indexes into page.lines, hence the offset of the first
  // hour's line.
  for (int h = kHoursBetweenRules - 1; h < pageHours - 1; h += kHoursBetweenRules)
    page.rulesAfter.push_back(firstHourLine + static_cast<std::size_t>(h));
}

// The named d of a body at 12h, as the page prints it under its column.
double namedD(const HourlyBody& b) {
  // The mean d of the whole day gets its sign from the declination at 12h, index pageHours / 2, so
  // a body that crosses the equator during the day is named by its noon side.
  return dAsNamed(b.decDeg[pageHours / 2], b.meanDArcminPerHour);
}

// A page of the day with its running head.
BookPage dayPage(const DailyPage& p, std::string right) {
  BookPage page;
  page.kind = PageKind::table;
  page.headLeft = dayTitle(p.date);
  page.headRight = std::move(right);
  page.sizeGroup = kDailyPageSizes;
  return page;
}

}  // namespace

std::string dayTitle(const tabrelix::almanac::UtcDateTime& date) {
  using namespace std::chrono;
  static constexpr std::array<const char*, 12> months = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  static constexpr std::array<const char*, 7> days = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
  const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                           day{static_cast<unsigned>(date.day)}};
  // The weekday is worked out from the calendar date through a count of days: 2026-06-21 comes out
  // as Sunday.
  const weekday wd{sys_days{ymd}};
  // The month must be 1 to 12, as it indexes the names after 1 is taken off. c_encoding counts
  // from 0 for Sunday, which is why the list of days starts there.
  return std::to_string(date.year) + " " + months[static_cast<std::size_t>(date.month - 1)] + " " +
         std::to_string(date.day) + " (" + days[wd.c_encoding()] + ")";
}

// Sets the page in fixed-width columns: 3 for the hour, 10 for Aries, then 11 for GHA and 11 for
// Dec of each planet. Headings, hour rows and the rates below repeat these widths, so a change to
// one has to be made in all of them.
BookPage planetsAndStarsPage(const DailyPage& p) {
  BookPage page = dayPage(p, "Aries, planets, stars (UT)");
  const auto& planets = p.planets;
  std::string names = padRight("UT", 3) + padLeft("ARIES", 10);
  std::string heads = padRight(" h", 3) + padLeft("GHA", 10);
  for (const HourlyBody& b : planets) {
    // The name stands over the GHA column, and the blank 11 fills the width of Dec so that the
    // next planet's name lands over its own figures.
    names += padLeft(tabrelix::almanac::bodyName(b.body), 11) + padLeft("", 11);
    heads += padLeft("GHA", 11) + padLeft("Dec", 11);
  }
  page.lines = {names, heads};
  // Taken while the page holds nothing but its headings, so the count, 2, is also the index of the
  // 00h line that ruleHours needs.
  page.headingLines = page.lines.size();
  for (int h = 0; h < pageHours; ++h) {
    const auto i = static_cast<std::size_t>(h);
    std::string row = padRight(twoDigits(h), 3) + padLeft(hourAngleText(p.aries.ghaDeg[i]), 10);
    for (const HourlyBody& b : planets)
      row += padLeft(hourAngleText(b.ghaDeg[i]), 11) + padLeft(declinationText(b.decDeg[i]), 11);
    page.lines.push_back(row);
  }
  ruleHours(page, page.headingLines);
  // The 13 blanks span the hour and Aries columns (3 + 10), and each 22 below spans one planet's
  // GHA and Dec, which puts v, d and HP under the right planet.
  std::string rates = padRight("", 13), parallax = padRight("", 13);
  for (const HourlyBody& b : planets) {
    rates += padLeft(
        "v " + signedTenthsText(b.meanVArcminPerHour) + "  d " + signedTenthsText(namedD(b)), 22);
    parallax += padLeft("HP " + tenthsText(b.hpArcmin[pageHours / 2]), 22);
  }
  page.lines.push_back(rates);
  page.lines.push_back(parallax);
  std::string passages = "Mer. pass. Aries " + eventText(p.ariesPassage.upper, false);
  // planetPassages is read by the planet's index, so it must list the planets in the same order as
  // p.planets and be at least as long.
  for (std::size_t k = 0; k < planets.size(); ++k)
    passages += "   " + std::string(tabrelix::almanac::bodyName(planets[k].body)) + " " +
                eventText(p.planetPassages[k].upper, false);
  page.lines.push_back(passages);
  page.lines.emplace_back();
  const std::string starHead = padRight("STARS  12h", 16) + padLeft("SHA", 11) + padLeft("Dec", 12);
  page.lines.push_back(starHead + "      " + starHead);
  const std::size_t firstStar = page.lines.size();
  // Rounds up, so an odd star goes to the left column: 57 stars would make 29 rows, 29 on the left
  // and 28 on the right.
  const std::size_t rows = (p.stars.size() + 1) / 2;
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t c = 0; c < 2; ++c) {
      // The stars run down the left column and then down the right. With 57 stars, row 0 pairs
      // stars 0 and 29; in row 28 the right index is 57, past the end, and the line stops after
      // its left half.
      const std::size_t i = c * rows + r;
      if (i >= p.stars.size()) break;
      const auto& s = p.stars[i];
      line += (c ? "      " : "") + padRight(tabrelix::almanac::bodyName(s.body), 16) +
              padLeft(hourAngleText(s.shaDeg), 11) + padLeft(declinationText(s.decDeg), 12);
    }
    page.lines.push_back(line);
  }
  // A rule after every fifth row, but none after the last: 29 rows give rules after rows 4, 9, 14,
  // 19 and 24. Adding 1 on the left, and not subtracting it from the unsigned count, keeps an
  // empty list from wrapping round.
  for (std::size_t r = 4; r + 1 < rows; r += 5) page.rulesAfter.push_back(firstStar + r);
  return page;
}

// Stacks three blocks on one page: the hours, four lines of figures for the day, and the times by
// latitude. The first and the last have column widths of their own, repeated between headings and
// rows.
BookPage sunAndMoonPage(const DailyPage& p) {
  BookPage page = dayPage(p, "Sun, Moon, twilight (UT)");
  page.lines = {padRight("UT", 3) + padLeft("SUN", 11) + padLeft("", 12) + padLeft("MOON", 11),
                padRight(" h", 3) + padLeft("GHA", 11) + padLeft("Dec", 12) + padLeft("GHA", 11) +
                    padLeft("v", 6) + padLeft("Dec", 12) + padLeft("d", 6) + padLeft("HP", 6)};
  page.headingLines = page.lines.size();
  for (int h = 0; h < pageHours; ++h) {
    const auto i = static_cast<std::size_t>(h);
    // The Moon's v, d and HP are taken for each hour, whereas the Sun gets a single mean v and d
    // below the table. The Moon's d is signed by the same hour's declination, so its sign can turn
    // within the page when the Moon crosses the equator.
    page.lines.push_back(
        padRight(twoDigits(h), 3) + padLeft(hourAngleText(p.sun.ghaDeg[i]), 11) +
        padLeft(declinationText(p.sun.decDeg[i]), 12) +
        padLeft(hourAngleText(p.moon.ghaDeg[i]), 11) + padLeft(tenthsText(p.moon.vArcmin[i]), 6) +
        padLeft(declinationText(p.moon.decDeg[i]), 12) +
        padLeft(signedTenthsText(dAsNamed(p.moon.decDeg[i], p.moon.dArcmin[i])), 6) +
        padLeft(tenthsText(p.moon.hpArcmin[i]), 6));
  }
  ruleHours(page, page.headingLines);
  page.lines.push_back("    Sun   SD " + tenthsText(p.sun.semiDiameterArcmin) + "  v " +
                       signedTenthsText(p.sun.meanVArcminPerHour) + "  d " +
                       signedTenthsText(namedD(p.sun)) + "        Moon  SD " +
                       tenthsText(p.moon.semiDiameterArcmin) + " (12h)");
  page.lines.push_back("    Eqn. of time  00h " + equationOfTimeText(p.equationOfTimeMin[0]) +
                       "  12h " + equationOfTimeText(p.equationOfTimeMin[1]) +
                       "   (apparent - mean)");
  page.lines.push_back("    Mer. pass.  Sun " + eventText(p.sunPassage.upper, false) +
                       "   Moon upper " + eventText(p.moonPassage.upper, false) + "  lower " +
                       eventText(p.moonPassage.lower, false));
  page.lines.push_back("    Moon's age " + moonAgeText(p.moonAgeDays) + " d, " + moonPhaseText(p));
  page.lines.emplace_back();
  page.lines.push_back(padRight("Lat", 7) + padLeft("Naut.", 7) + padLeft("Civil", 7) +
                       padLeft("Sun-", 7) + padLeft("Sun-", 7) + padLeft("Civil", 7) +
                       padLeft("Naut.", 7) + padLeft("Moon-", 8) + padLeft("Moon-", 7));
  page.lines.push_back(padRight("", 7) + padLeft("twil.", 7) + padLeft("twil.", 7) +
                       padLeft("rise", 7) + padLeft("set", 7) + padLeft("twil.", 7) +
                       padLeft("twil.", 7) + padLeft("rise", 8) + padLeft("set", 7));
  // Noted after both heading lines are in place, so that the rules below count from the first
  // latitude.
  const std::size_t firstLatitude = page.lines.size();
  // The order runs through the day: morning twilights, sunrise, sunset, evening twilights, then
  // the Moon. The flag given to eventText is true for the four twilight times and false for rising
  // and setting, so it has to move with its column.
  for (const auto& ph : p.phenomena) {
    page.lines.push_back(
        padRight(latitudeLabel(ph.latitudeDeg), 7) +
        padLeft(eventText(ph.nauticalTwilightBegins, true), 7) +
        padLeft(eventText(ph.civilTwilightBegins, true), 7) +
        padLeft(eventText(ph.sunrise, false), 7) + padLeft(eventText(ph.sunset, false), 7) +
        padLeft(eventText(ph.civilTwilightEnds, true), 7) +
        padLeft(eventText(ph.nauticalTwilightEnds, true), 7) +
        padLeft(eventText(ph.moonrise, false), 8) + padLeft(eventText(ph.moonset, false), 7));
  }
  // Ruled in fives as the stars are, again leaving the last row without a rule.
  for (std::size_t r = 4; r + 1 < p.phenomena.size(); r += 5)
    page.rulesAfter.push_back(firstLatitude + r);
  page.footer = {
      "Times are UT on the Greenwich meridian: elsewhere the local mean time of the "
      "event.",
      "d is + when the declination grows as named; v is + when the GHA runs ahead."};
  return page;
}

}  // namespace tabrelix::cli::book

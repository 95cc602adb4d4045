// The Polaris tables set as text lines: every figure rounded once, to the
// tenth the printed tables give, from the engine's figures.
#include "cli/book/polaris_pages.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/numeric.h"
#include "core/utf8.h"

namespace tabrelix::cli::book {

namespace {

using daysights::kPolarisLatitudes;
using daysights::PolarisTables;

constexpr std::string_view kDegree = "\u00B0";
constexpr std::string_view kMinute = "\u2032";
// Must be at least as long as the longest row label, counted in characters; rowLine subtracts the
// label's length from it.
constexpr std::size_t kLabelWidth = 6;  // the row labels' column
constexpr std::size_t kCellWidth = 8;   // each column of LHA Aries
constexpr const char* kMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May",  "June",
                                     "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// UTF-8 text padded with blanks on the left to `width` characters.
std::string rightAligned(std::string_view text, std::size_t width) {
  // Counted in characters, not bytes: the degree sign takes two bytes in UTF-8, and a byte count
  // would pad such cells one blank short. Text wider than `width` is returned whole, not cut.
  const std::size_t characters = utf8CharacterCount(text);
  return std::string(width > characters ? width - characters : 0, ' ') + std::string(text);
}

std::string fixedTenth(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

// a0 as the tables print it, degrees and minutes: "0 26.3", "1 05.0".
std::string degreesAndMinutes(double arcmin) {
  // Rounded before the split into degrees and minutes, so that 59.96 becomes 60.0 and prints as "1
  // 00.0"; splitting first would give "0 60.0".
  const double tenths = roundToStep(arcmin, 10);
  // The small addend keeps a quotient that falls a hair under a whole number from losing a degree.
  // For 65.0 the quotient is 1.083, so degrees is 1 and 5.0 minutes remain, printed as "05.0".
  const double degrees = std::floor(tenths / 60.0 + 1e-9);
  char text[32];
  // %04.1f pads the minutes to four characters with a zero, which keeps the column even. fabs
  // removes the sign of a tiny negative remainder, which would print as "-0.0".
  std::snprintf(text, sizeof text, "%d %04.1f", static_cast<int>(degrees),
                std::fabs(tenths - 60.0 * degrees));
  return text;
}

// A minutes figure to 0.1′.
std::string tenthOfMinute(double arcmin) {
  return fixedTenth(roundToStep(arcmin, 10));
}

// An azimuth to 0.1°, 360.0 read as 0.0.
std::string azimuthText(double deg) {
  double tenth = roundToStep(deg, 10);
  // Tested after rounding, because 359.97 is below 360 but rounds up to it; it prints as 0.0.
  if (tenth >= 360.0) tenth -= 360.0;
  return fixedTenth(tenth);
}

// A line of a label and one cell for each column of the page.
template <typename Cell>
std::string rowLine(std::string_view label, std::size_t firstColumn, Cell cell) {
  // The label may have at most kLabelWidth characters: the subtraction is unsigned and would wrap
  // to a huge count for a longer one. Trailing blanks are trimmed at the end, since headings pass
  // cells that end in a blank.
  std::string line = std::string(label) + std::string(kLabelWidth - utf8CharacterCount(label), ' ');
  for (std::size_t c = firstColumn; c < firstColumn + kPolarisColumnsPerPage; ++c)
    line += rightAligned(cell(c), kCellWidth);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string degreeLabel(int n) {
  return std::to_string(n) + std::string(kDegree);
}

// The first and last LHA Aries of a page, e.g. "0° to 119°".
std::string pageRange(std::size_t page) {
  // Page 1 starts at column 12, so first is 120 and the range reads 120 to 239.
  const int first = static_cast<int>(page * kPolarisColumnsPerPage) * 10;
  return degreeLabel(first) + " to " + degreeLabel(first + 10 * int(kPolarisColumnsPerPage) - 1);
}

std::string tablesTitle(int year) {
  return "POLARIS TABLES, " + std::to_string(year);
}

}  // namespace

// Lays out one page in a fixed order: heading, column heads, then the a0, a1, a2 and azimuth
// blocks. `page` counts from 0 and must be below kPolarisPages, as it picks the columns read from
// the tables without a check.
PolarisPageText polarisPageText(const PolarisTables& tables, std::size_t page) {
  const std::size_t first = page * kPolarisColumnsPerPage;
  PolarisPageText text;
  auto& lines = text.lines;
  lines.push_back(tablesTitle(tables.year) + "   FOR LATITUDE AND AZIMUTH   LHA ARIES " +
                  pageRange(page));
  lines.emplace_back();
  lines.push_back(
      "Latitude = Ho "
      "\u2212"
      " 1" +
      std::string(kDegree) + " + a0 + a1 + a2. Enter a0 with LHA Aries (interpolating for its");
  lines.push_back("minutes), a1 with the latitude (Ho will do) and a2 with the month, all three");
  lines.push_back("in the column of LHA Aries. Every correction is positive: add them all. The");
  lines.push_back("azimuth is the true bearing of Polaris from the latitude.");
  lines.emplace_back();
  // Taken before the column heads are added, so those count as part of the table's body and not of
  // the heading.
  text.headingLines = lines.size();

  const auto columnHead = [&](bool top) {
    // The two lines together read as a range, "0°-" over "9°". The blank after the lower figure
    // stands under the hyphen, so the degree signs line up.
    return rowLine(top ? "LHA" : "ARIES", first, [&](std::size_t c) {
      const int from = static_cast<int>(c) * 10;
      return top ? degreeLabel(from) + "-" : degreeLabel(from + 9) + " ";
    });
  };
  lines.push_back(columnHead(true));
  lines.push_back(columnHead(false));
  const auto heading = [&](std::string_view label, std::string_view name, std::string_view unit) {
    lines.emplace_back();
    // The blank after the name and the unit moves them one character left of the figures' right
    // edge.
    lines.push_back(rowLine("", first, [&](std::size_t) { return std::string(name) + " "; }));
    lines.push_back(rowLine(label, first, [&](std::size_t) { return std::string(unit) + " "; }));
  };

  heading(kDegree, "a0", std::string(kDegree) + " " + std::string(kMinute));
  for (int units = 0; units < 10; ++units) {
    // The row gives the units of LHA Aries and the column its tens: units 3 in column 12 reads
    // a0Arcmin[123].
    lines.push_back(rowLine(std::to_string(units), first, [&](std::size_t c) {
      return degreesAndMinutes(tables.a0Arcmin[c * 10 + static_cast<std::size_t>(units)]);
    }));
    // rulesAfter holds indexes into `lines`, so the row just added is lines.size() - 1; the push
    // must come after the row's.
    if (units == 4 || units == 9) text.rulesAfter.push_back(lines.size() - 1);
  }
  heading("Lat.", "a1", kMinute);
  for (std::size_t r = 0; r < kPolarisLatitudes.size(); ++r) {
    lines.push_back(rowLine(degreeLabel(kPolarisLatitudes[r]), first,
                            [&](std::size_t c) { return tenthOfMinute(tables.a1Arcmin[c][r]); }));
    // The last latitude also gets a rule, to part this block from the a2 block below it.
    if (kPolarisLatitudes[r] == 40 || kPolarisLatitudes[r] == 60 ||
        r + 1 == kPolarisLatitudes.size())
      text.rulesAfter.push_back(lines.size() - 1);
  }
  heading("Month", "a2", kMinute);
  for (std::size_t m = 0; m < 12; ++m) {
    lines.push_back(rowLine(kMonths[m], first,
                            [&](std::size_t c) { return tenthOfMinute(tables.a2Arcmin[c][m]); }));
    // Rules follow April, August and December, making groups of four months.
    if (m == 3 || m == 7 || m == 11) text.rulesAfter.push_back(lines.size() - 1);
  }
  heading("Lat.", "Azim.", kDegree);
  for (std::size_t r = 0; r < kPolarisLatitudes.size(); ++r) {
    lines.push_back(rowLine(degreeLabel(kPolarisLatitudes[r]), first,
                            [&](std::size_t c) { return azimuthText(tables.azimuthDeg[c][r]); }));
    // Unlike in the a1 block, the last row gets no rule, as the page ends there.
    if (kPolarisLatitudes[r] == 40 || kPolarisLatitudes[r] == 60)
      text.rulesAfter.push_back(lines.size() - 1);
  }
  return text;
}

// Makes table pages only, without a title or contents page, so `entries` stays empty and the
// outline alone leads to the pages.
Book composePolarisBook(const PolarisTables& tables, std::string_view version) {
  Book book;
  const std::string year = std::to_string(tables.year);
  book.title = "Polaris tables for " + year + ", computed by " + std::string(version);
  book.author = "The TABRELIX developers";
  book.subject = "The Polaris tables of " + year +
                 ": latitude by Ho - 1 degree + a0 + a1 + a2, and the azimuth of Polaris";
  book.keywords = "celestial navigation, Polaris, pole star, latitude, azimuth, nautical almanac";
  book.creator = std::string(version);
  for (std::size_t p = 0; p < kPolarisPages; ++p) {
    PolarisPageText text = polarisPageText(tables, p);
    // Filled by position: kind, both running heads, then empty title, lines and footer, and the
    // number. A field put before `number` in BookPage would shift these values.
    BookPage page{
        PageKind::table,        tablesTitle(tables.year), "LHA Aries " + pageRange(p), {}, {}, {},
        static_cast<int>(p) + 1};
    page.lines = std::move(text.lines);
    page.headingLines = text.headingLines;
    page.rulesAfter = std::move(text.rulesAfter);
    book.outline.push_back({0, "LHA Aries " + pageRange(p), page.number});
    book.pages.push_back(std::move(page));
  }
  return book;
}

std::string polarisTablesText(const PolarisTables& tables) {
  std::string text;
  for (std::size_t p = 0; p < kPolarisPages; ++p) {
    // Written before each page but the first, so the text does not end in a blank line.
    if (p > 0) text += '\n';
    for (const std::string& line : polarisPageText(tables, p).lines) text += line + '\n';
  }
  return text;
}

}  // namespace tabrelix::cli::book

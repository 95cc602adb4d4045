// The increments pages: the whole minute's increments by the second and
// the v or d corrections, rounded to 0.1' once from the exact figure.
#include "cli/book/increment_pages.h"

#include <cmath>
#include <cstdio>

#include "almanac/body_figures.h"
#include "cli/almanac_text.h"
#include "cli/report_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::book {

namespace {

constexpr int kCorrectionRows = 50;   // v or d 0.0 to 4.9 in each of the four groups
constexpr int kCorrectionGroups = 4;  // to 19.9
constexpr int kSecondsBetweenRules = 5;

std::string twoDigits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// An increment as the table prints it: degrees and minutes to 0.1'.
std::string incrementText(double arcmin) {
  return hourAngleText(arcmin / 60.0);
}

// The v or d of a row of the corrections, to 0.1'.
double tabulatedV(int group, int row) {
  return (group * kCorrectionRows + row) / 10.0;
}

}  // namespace

double incrementArcmin(double rateDegPerHour, double seconds) {
  return rateDegPerHour * 60.0 * seconds / 3600.0;
}

double correctionArcmin(double vArcminPerHour, double seconds) {
  return vArcminPerHour * seconds / 3600.0;
}

double correctionSeconds(int minute, int second) {
  return minute * 60.0 + (second < 30 ? 15.0 : 45.0);
}

BookPage incrementsPage(int minute) {
  BookPage page;
  page.kind = PageKind::table;
  page.headLeft = "INCREMENTS AND CORRECTIONS";
  page.headRight = std::to_string(minute) + "m";
  page.sizeGroup = kIncrementPageSizes;
  const std::string m = twoDigits(minute) + "m";
  std::string head1 =
      padRight(m, 4) + padLeft("SUN", 10) + padLeft("ARIES", 10) + padLeft("MOON", 10) + "   ";
  std::string head2 =
      padRight("  s", 4) + padLeft("PLANETS", 10) + padLeft("", 10) + padLeft("", 10) + "   ";
  for (int g = 0; g < kCorrectionGroups; ++g) {
    head1 += padLeft("v/d", 6) + padLeft("corr", 6) + padLeft("corr", 6);
    head2 += padLeft("", 6) + padLeft("0-29s", 6) + padLeft("30-59", 6);
  }
  page.lines = {head1, head2};
  page.headingLines = page.lines.size();
  for (int s = 0; s <= 60; ++s) {
    const double seconds = minute * 60.0 + s;
    std::string row =
        padRight(" " + twoDigits(s), 4) +
        padLeft(incrementText(incrementArcmin(15.0, seconds)), 10) +
        padLeft(incrementText(incrementArcmin(almanac::ariesGhaRateDegPerHour, seconds)), 10) +
        padLeft(incrementText(incrementArcmin(14.0 + 19.0 / 60.0, seconds)), 10) + "   ";
    if (s < kCorrectionRows) {
      for (int g = 0; g < kCorrectionGroups; ++g) {
        const double v = tabulatedV(g, s);
        row += padLeft(tenthsText(v), 6) +
               padLeft(tenthsText(correctionArcmin(v, correctionSeconds(minute, 0))), 6) +
               padLeft(tenthsText(correctionArcmin(v, correctionSeconds(minute, 30))), 6);
      }
    }
    page.lines.push_back(row);
  }
  for (int s = kSecondsBetweenRules - 1; s < 60; s += kSecondsBetweenRules)
    page.rulesAfter.push_back(page.headingLines + static_cast<std::size_t>(s));
  page.footer = {"GHA = the hour's GHA + the increment + the v correction (its sign as v's);",
                 "Dec = the hour's Dec + the d correction (+ when the declination grows as "
                 "named)."};
  return page;
}

}  // namespace tabrelix::cli::book

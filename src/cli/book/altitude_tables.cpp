// The altitude-correction tables, each figure the program's own correction
// rounded once to 0.1'.
#include "cli/book/altitude_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "almanac/body_figures.h"
#include "cli/almanac_text.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "core/numeric.h"
#include "ship/altitude_corrections.h"

namespace tabrelix::cli::book {

namespace {

// Works out and lays out the altitude-correction pages. The correction functions at the end wrap
// the ship's refraction, parallax and semi-diameter formulas; criticalRows samples such a function
// on a grid and keeps the arguments where the figure rounded to 0.1' changes. The section builders
// turn those rows, or direct calls on a fixed grid, into lines of text, and
// altitudeCorrectionPages hands the sections in printing order to PageFiller, which appends to the
// one vector of pages that is returned. Angles go into the formulas in degrees, while corrections
// and the tables' HP and SD are in minutes of arc.
constexpr double kTenthOfMinuteDeg = 1.0 / 600.0;
constexpr double kLowestTabulatedHaDeg = 3.0;  // below it refraction is too uncertain to table
constexpr double kHighestEyeM = 30.0;
constexpr std::size_t kLinesPerPage = 72;
// One value serves the whole year, so the Sun's columns differ by semi-diameter alone.
constexpr double kSunHpArcmin = 0.1466;  // the Sun's parallax at its mean distance
constexpr double kMetresPerFoot = 0.3048;
constexpr int kMoonBandsPerPage = 8;
constexpr int kMoonMainStepMin = 5;

// A correction rounded once to 0.1', as the tables print it.
double tenths(double arcmin) {
  // Halves round away from zero: -5.25 becomes -52.5, then -53, and gives -5.3. Equal whole tenths
  // give the identical double, which lets criticalRows compare figures with a plain !=.
  return std::round(arcmin * 10.0) / 10.0;
}

// A correction with its sign, to 0.1': "-5.3", "+0.2", "0.0".
std::string signedText(double arcmin) {
  const std::string text = signedTenthsText(tenths(arcmin));
  return text;
}

// Ha to 0.1' as a table's argument: "10°07.8'".
std::string haText(double deg) {
  return degreesMinutes(deg, 1);
}

// Lines laid out side by side in `columns` columns of equal height, each
// column `width` characters wide, under a heading repeated over each.
std::vector<std::string> sideBySide(const std::vector<std::string>& rows, std::size_t columns,
                                    std::size_t width, const std::vector<std::string>& heading) {
  // Division rounded up, so `columns` must not be zero. Seven rows in three columns make a height
  // of 3, and no rows at all leave just the heading.
  const std::size_t height = (rows.size() + columns - 1) / columns;
  std::vector<std::string> out;
  for (const std::string& h : heading) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) line += padRight(h, width);
    out.push_back(line);
  }
  for (std::size_t r = 0; r < height; ++r) {
    std::string line;
    for (std::size_t c = 0; c < columns; ++c) {
      // The rows run down each column before going on to the next: with a height of 3, the first
      // line shows rows 0, 3 and 6. The last column may be short, so an index past the end adds
      // nothing.
      const std::size_t i = c * height + r;
      if (i < rows.size()) line += padRight(rows[i], width);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The pages' lines gathered into pages of at most kLinesPerPage lines, each
// section kept whole on a page where it fits.
class PageFiller {
 public:
  // Keeps a reference to the caller's vector, which must outlive the filler; pages that are
  // already there are continued by add.
  explicit PageFiller(std::vector<BookPage>& pages) : pages_(pages) {}

  void add(const std::string& right, const std::vector<std::string>& section) {
    // The extra 1 is the blank line that parts two sections. A 47-line section still joins a page
    // holding 24 lines (24 + 47 + 1 = 72), but not one holding 25.
    if (pages_.empty() || pages_.back().lines.size() + section.size() + 1 > kLinesPerPage)
      newPage(right);
    // Taken only after newPage, whose push_back may move the pages and would leave an earlier
    // reference dangling.
    BookPage& page = pages_.back();
    if (!page.lines.empty()) page.lines.emplace_back();
    // A fresh page already carries `right` in its heading, so the search adds a name just where a
    // section joins a page begun by another. It is a substring search: "Moon" would count as
    // present in "Moon HP".
    if (page.headRight.find(right) == std::string::npos) page.headRight += ", " + right;
    page.lines.insert(page.lines.end(), section.begin(), section.end());
  }

  // A section that starts on a page of its own.
  void addAlone(const std::string& right, const std::vector<std::string>& section) {
    // The length is not measured here, so a section too long for a page has to be split by the
    // caller, as the Sun's is. A later add may still fill the room left below.
    newPage(right);
    pages_.back().lines = section;
  }

 private:
  void newPage(const std::string& right) {
    BookPage page;
    page.kind = PageKind::table;
    page.headLeft = "ALTITUDE CORRECTIONS";
    page.headRight = right;
    page.sizeGroup = kAltitudePageSizes;
    pages_.push_back(std::move(page));
  }
  std::vector<BookPage>& pages_;
};

// Dip by height of eye: critical in metres and in feet.
std::vector<std::string> dipSection() {
  const auto dip = [](double m) { return ship::dipCorrectionMin(m); };
  const auto rows = criticalRows(dip, 0.0, kHighestEyeM, 0.1);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Neighbouring rows share their boundary height, and the last row closes at the top of the
    // tabulated range. The feet are converted from the same metres and rounded to whole feet, so
    // 30.0 m prints as 98 ft.
    const double to = i + 1 < rows.size() ? rows[i + 1].from : kHighestEyeM;
    lines.push_back(padLeft(fixed(rows[i].from, 1), 5) + "-" + padLeft(fixed(to, 1), 5) + " m " +
                    padLeft(fixed(rows[i].from / kMetresPerFoot, 0), 4) + "-" +
                    padLeft(fixed(to / kMetresPerFoot, 0), 4) + " ft" +
                    padLeft(signedText(rows[i].correctionArcmin), 7));
  }
  std::vector<std::string> section = {
      "DIP by height of eye: Ha = Hs - index error + dip (the dip from the height",
      "of eye, taking the lower row's figure at a height between two rows' heights)"};
  // A dip row is 33 characters wide, so the width of 34 leaves one space between columns.
  const auto table = sideBySide(lines, 3, 34, {"Height of eye             Dip"});
  section.insert(section.end(), table.begin(), table.end());
  return section;
}

// A critical table by Ha as lines "from  to  correction".
std::vector<std::string> haRows(const std::vector<CriticalRow>& rows) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The printed range includes both ends, so each row stops 0.1', one grid step, before the next
    // begins; no altitude on the grid falls in two rows or between them.
    const double to = i + 1 < rows.size() ? rows[i + 1].from - kTenthOfMinuteDeg : 90.0;
    lines.push_back(padLeft(haText(rows[i].from), 9) + padLeft(haText(to), 10) +
                    padLeft(signedText(rows[i].correctionArcmin), 7));
  }
  return lines;
}

std::vector<std::string> starSection() {
  const auto rows =
      criticalRows(starCorrectionArcmin, kLowestTabulatedHaDeg, 90.0, kTenthOfMinuteDeg);
  std::vector<std::string> section = {
      "STARS AND PLANETS: Ho = Ha + the correction (the refraction of the standard",
      "air, 10 C and 1010 hPa); Venus and Mars add their parallax below."};
  const auto table = sideBySide(haRows(rows), 3, 30, {"   Ha from     to     corr"});
  section.insert(section.end(), table.begin(), table.end());
  return section;
}

// The Sun by its semi-diameter: the centre's correction and each column's
// lower and upper limb.
std::vector<std::string> sunSection(const std::vector<int>& sdTenths) {
  // One set of rows serves all the semi-diameters: adding a whole number of tenths to a rounded
  // figure cannot move the altitude at which it changes.
  const auto rows =
      criticalRows(sunCentreCorrectionArcmin, kLowestTabulatedHaDeg, 90.0, kTenthOfMinuteDeg);
  std::string head1 = padRight("", 19), head2 = padLeft("Ha from", 9) + padLeft("to", 10);
  for (const int sd : sdTenths) {
    head1 += padLeft("SD " + tenthsText(sd / 10.0), 14);
    head2 += padLeft("Lower", 7) + padLeft("Upper", 7);
  }
  // altitudeCorrectionPages takes the first four entries as the heading to repeat on each of the
  // Sun's pages; a line added or removed here must be matched there.
  std::vector<std::string> section = {
      "THE SUN: Ho = Ha + the correction in the column of the daily page's SD",
      "(refraction of the standard air, parallax, and the semi-diameter of the limb)", head1,
      head2};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double to = i + 1 < rows.size() ? rows[i + 1].from - kTenthOfMinuteDeg : 90.0;
    std::string line = padLeft(haText(rows[i].from), 9) + padLeft(haText(to), 10);
    for (const int sd : sdTenths) {
      const double limb = sd / 10.0;
      // The lower limb adds the semi-diameter and the upper takes it off: a centre correction of
      // -5.2 with SD 16.1 gives +10.9 and -21.3. Both terms are already whole tenths, so the
      // rounding in signedText only clears floating-point residue.
      line += padLeft(signedText(rows[i].correctionArcmin + limb), 7) +
              padLeft(signedText(rows[i].correctionArcmin - limb), 7);
    }
    section.push_back(line);
  }
  return section;
}

// The Moon's main correction, lower limb at HP 54.0', by Ha to the nearest 10'.
std::vector<std::string> moonMainSection(int firstDeg, int lastDeg) {
  std::vector<std::string> section = {
      "THE MOON, main correction: by Ha to the nearest 5' (lower limb at HP 57.8';",
      "upper limb: the same less 30'); add the HP correction of the next pages."};
  std::string head = padRight("  Ha", 5);
  for (int m = 0; m < 60; m += kMoonMainStepMin) head += padLeft(std::to_string(m) + "'", 6);
  section.push_back(head);
  for (int d = firstDeg; d <= lastDeg; ++d) {
    std::string line = padLeft(std::to_string(d) + "\u00B0", 4) + " ";
    for (int m = 0; m < 60; m += kMoonMainStepMin) {
      // The altitude ends at 90°, so the last row has the 0' column alone.
      if (d == 90 && m > 0) break;
      line += padLeft(signedText(moonCorrectionArcmin(d + m / 60.0, kMoonBaseHpArcmin, false)), 6);
    }
    section.push_back(line);
  }
  return section;
}

// The Moon's HP correction for the bands of Ha from `firstBand` on: rows of
// HP to 0.1', each band's lower and upper limb.
std::vector<std::string> moonHpSection(int firstBand, int bands) {
  std::string head1 = padRight("", 5), head2 = padRight("  HP", 5);
  for (int b = firstBand; b < firstBand + bands; ++b) {
    const int from = static_cast<int>(b * kMoonBandDeg);
    head1 += padLeft(
        std::to_string(from) + "-" + std::to_string(from + int(kMoonBandDeg)) + "\u00B0", 11);
    head2 += padLeft("L", 6) + padLeft("U", 5);
  }
  std::vector<std::string> section = {
      "THE MOON, HP correction: by the hour's HP and the band of Ha, for the lower (L)",
      "or upper (U) limb; added to the main correction.", head1, head2};
  // Rounded, not truncated, so that a difference falling just under 7.5 cannot lose the last row:
  // r runs from 0 to 75, which is 76 rows from 54.0' to 61.5'.
  const int rows =
      static_cast<int>(std::lround((kMoonHighestHpArcmin - kMoonLowestHpArcmin) * 10.0));
  for (int r = 0; r <= rows; ++r) {
    const double hp = kMoonLowestHpArcmin + r / 10.0;
    std::string line = padLeft(fixed(hp, 1), 5);
    for (int b = firstBand; b < firstBand + bands; ++b) {
      // The whole band is worked at its middle, so band 0 (0-2°) uses 1° and band 44 (88-90°) uses
      // 89°.
      const double ha = (b + 0.5) * kMoonBandDeg;
      const double main = moonCorrectionArcmin(ha, kMoonBaseHpArcmin, false);
      const double lower = moonCorrectionArcmin(ha, hp, false) - main;
      // The reader takes 30' off the main correction for the upper limb, so the same 30' comes off
      // the figure subtracted here. At the base HP the lower column is therefore zero, while the
      // upper is 30' less twice the apparent semi-diameter: -1.6' for one of 15.8'.
      const double upper = moonCorrectionArcmin(ha, hp, true) - (main - kMoonUpperLimbArcmin);
      line += padLeft(signedText(lower), 6) + padLeft(signedText(upper), 5);
    }
    section.push_back(line);
  }
  return section;
}

// The additional refraction by temperature (at 1010 hPa) and pressure (at
// 10 °C), by Ha to the nearest row: the two are added.
std::vector<std::string> additionalSection() {
  // The rows stand closer at low altitudes, where refraction changes fastest with altitude.
  static constexpr double has[] = {3,  4,  5,  6,  7,  8,  9,  10, 12, 14, 16,
                                   18, 20, 25, 30, 35, 40, 50, 60, 75, 90};
  std::vector<std::string> section = {
      "ADDITIONAL REFRACTION for the air: by Ha to the nearest row, the temperature",
      "to the nearest column and the pressure to the nearest column; add both."};
  std::string head = padRight("  Ha", 6);
  for (int t = -20; t <= 40; t += 5) head += padLeft(std::to_string(t) + "C", 5);
  section.push_back(head);
  for (const double ha : has) {
    std::string line = padLeft(fixed(ha, 0) + "\u00B0", 5) + " ";
    for (int t = -20; t <= 40; t += 5)
      line += padLeft(signedText(additionalTemperatureArcmin(ha, t)), 5);
    section.push_back(line);
  }
  section.emplace_back();
  head = padRight("  Ha", 6);
  for (int p = 970; p <= 1050; p += 10) head += padLeft(std::to_string(p), 6);
  section.push_back(head + "  hPa");
  for (const double ha : has) {
    std::string line = padLeft(fixed(ha, 0) + "\u00B0", 5) + " ";
    for (int p = 970; p <= 1050; p += 10)
      line += padLeft(signedText(additionalPressureArcmin(ha, p)), 6);
    section.push_back(line);
  }
  return section;
}

// The planets' parallax by HP and Ha to the nearest row.
std::vector<std::string> planetSection() {
  std::vector<std::string> section = {
      "PLANETS' PARALLAX: by the daily page's HP and Ha to the nearest row; added."};
  std::string head = padRight("  Ha", 6);
  for (int hp = 1; hp <= 6; ++hp) head += padLeft("HP 0." + std::to_string(hp), 8);
  section.push_back(head);
  for (int ha = 0; ha <= 90; ha += 10) {
    std::string line = padLeft(std::to_string(ha) + "\u00B0", 5) + " ";
    for (int hp = 1; hp <= 6; ++hp)
      line += padLeft(signedText(ship::parallaxCorrectionMin(ha, hp / 600.0)), 8);
    section.push_back(line);
  }
  return section;
}

}  // namespace

std::vector<CriticalRow> criticalRows(const std::function<double(double)>& correction, double first,
                                      double last, double step) {
  std::vector<CriticalRow> rows;
  // The number of steps is rounded to absorb the error of dividing by a step such as 1/600. From
  // 3° to 90° that makes 52,200 steps, both ends sampled. A `last` below `first` by a step or more
  // yields no rows.
  const long steps = std::lround((last - first) / step);
  for (long k = 0; k <= steps; ++k) {
    // Worked from k each time, since adding the step thousands of times would let the error build
    // up and shift the boundaries.
    const double at = first + static_cast<double>(k) * step;
    const double value = tenths(correction(at));
    // The first sample always opens a row; after that only a changed figure does, so a row's
    // `from` is the first grid argument with that figure.
    if (rows.empty() || rows.back().correctionArcmin != value) rows.push_back({at, value});
  }
  return rows;
}

double starCorrectionArcmin(double haDeg) {
  return ship::refractionCorrectionMin(haDeg, ship::standardTemperatureC,
                                       ship::standardPressureHpa);
}

double sunCentreCorrectionArcmin(double haDeg) {
  return starCorrectionArcmin(haDeg) + ship::parallaxCorrectionMin(haDeg, kSunHpArcmin / 60.0);
}

double moonCorrectionArcmin(double haDeg, double hpArcmin, bool upperLimb) {
  const double hpDeg = hpArcmin / 60.0;
  // The semi-diameter follows from the parallax alone: sin SD is the Moon's radius, in Earth
  // radii, times sin HP. A larger HP thus raises both the parallax and the semi-diameter terms.
  const double sdDeg =
      toDegrees(std::asin(almanac::moonRadiusInEarthRadii * std::sin(toRadians(hpDeg))));
  const double sd = ship::apparentSemiDiameterDeg(sdDeg, hpDeg, haDeg, true) * 60.0;
  // A lower-limb sight lies below the centre, so the semi-diameter is added; for the upper limb it
  // is taken off.
  return starCorrectionArcmin(haDeg) + ship::parallaxCorrectionMin(haDeg, hpDeg) +
         (upperLimb ? -sd : sd);
}

double additionalTemperatureArcmin(double haDeg, double temperatureC) {
  // The difference from standard air, so it is zero at the standard temperature.
  return ship::refractionCorrectionMin(haDeg, temperatureC, ship::standardPressureHpa) -
         starCorrectionArcmin(haDeg);
}

double additionalPressureArcmin(double haDeg, double pressureHpa) {
  return ship::refractionCorrectionMin(haDeg, ship::standardTemperatureC, pressureHpa) -
         starCorrectionArcmin(haDeg);
}

std::vector<BookPage> altitudeCorrectionPages(const std::vector<int>& sunSdTenths) {
  std::vector<BookPage> pages;
  PageFiller filler(pages);
  filler.add("stars, planets", starSection());
  filler.add("dip", dipSection());
  // The one-element list keeps the section alive through the loop, whose body then cuts it up by
  // iterators.
  for (const auto& section : {sunSection(sunSdTenths)}) {
    // The Sun's rows run over two pages: split where the page is full.
    const std::vector<std::string> heading(section.begin(), section.begin() + 4);
    for (std::size_t start = 4; start < section.size();) {
      // With four heading lines, 68 rows fit on a page: 100 rows would be split into 68 and 32. At
      // least one row is taken each time round, so the loop ends.
      const std::size_t take = std::min(section.size() - start, kLinesPerPage - heading.size());
      std::vector<std::string> part = heading;
      part.insert(part.end(), section.begin() + static_cast<long>(start),
                  section.begin() + static_cast<long>(start + take));
      filler.addAlone("Sun", part);
      start += take;
    }
  }
  // The air's section may join the Sun's last page, and the planets' may follow it, where add
  // finds room.
  filler.add("air", additionalSection());
  filler.add("planets", planetSection());
  // The two halves have 44 degrees each, so both pages come out the same length.
  filler.addAlone("Moon", moonMainSection(3, 46));
  filler.addAlone("Moon", moonMainSection(47, 90));
  const int bands = static_cast<int>(90.0 / kMoonBandDeg);
  // The 45 bands fill five pages of eight, and the sixth takes the remaining five.
  for (int first = 0; first < bands; first += kMoonBandsPerPage)
    filler.addAlone("Moon HP", moonHpSection(first, std::min(kMoonBandsPerPage, bands - first)));
  return pages;
}

}  // namespace tabrelix::cli::book

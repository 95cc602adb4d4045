#pragma once

#include <functional>
#include <vector>

#include "cli/book/book_pages.h"

// The altitude-correction tables of the voyage book, worked by the very
// formulas `tabrelix fix` corrects a sight with (ship/altitude_corrections):
// a sight corrected from these pages agrees with the program to the tables'
// rounding. Each table is read without interpolation:
// - dip, by height of eye (critical: the dip between two heights);
// - stars and planets, the refraction (critical, by the apparent altitude Ha);
// - the Sun's lower and upper limb by its semi-diameter, the daily page's SD
//   naming the column: its season (critical, by Ha, parallax included);
// - the Moon: a main correction by Ha to 5' for the lower limb at HP 57.8'
//   (refraction, parallax and the augmented semi-diameter), and the HP
//   correction by HP to 0.1' in bands of Ha for the lower and upper limb (the
//   upper limb's main correction less 30');
// - the additional refraction for the air's temperature and pressure (two
//   tables, added), and the planets' parallax by their HP.
namespace tabrelix::cli::book {

inline constexpr int kAltitudePageSizes = 3;  // the pages' own type size

// The Moon's tables' arguments: the HP the main correction is worked at,
// the HP correction's rows, and the width of its bands of Ha.
inline constexpr double kMoonBaseHpArcmin = 57.8;
inline constexpr double kMoonLowestHpArcmin = 54.0, kMoonHighestHpArcmin = 61.5;
inline constexpr double kMoonBandDeg = 2.0;
// What the upper limb's main correction is short of the lower limb's.
inline constexpr double kMoonUpperLimbArcmin = 30.0;

// A critical table's row: from `fromValue` (included) up to the next row's
// the correction is `correctionArcmin`.
struct CriticalRow {
  double from = 0;  // the argument (Ha in degrees, or height of eye in metres)
  double correctionArcmin = 0;
};

// The rows of a critical table of `correction` (increasing or decreasing
// with its argument) from `first` to `last`: a row wherever the correction
// rounded to 0.1' changes, its `from` the argument where it does (to 0.1'
// of Ha, or 0.1 m: the table's arguments on the grid of `step`), so that the
// table gives the correction rounded, for every argument on the grid.
std::vector<CriticalRow> criticalRows(const std::function<double(double)>& correction, double first,
                                      double last, double step);

// The corrections as the tables tabulate them, minutes of arc (Ha degrees):
double starCorrectionArcmin(double haDeg);       // -refraction, standard air
double sunCentreCorrectionArcmin(double haDeg);  // -refraction + the Sun's parallax
double moonCorrectionArcmin(double haDeg, double hpArcmin, bool upperLimb);  // the whole
double additionalTemperatureArcmin(double haDeg, double temperatureC);       // at 1010 hPa
double additionalPressureArcmin(double haDeg, double pressureHpa);           // at 10 °C

// The tables' pages: dip, stars and planets, the Sun for the semi-diameters
// the voyage's daily pages print (`sunSdTenths`, tenths of a minute), the
// Moon's main correction and its HP correction, the additional corrections.
std::vector<BookPage> altitudeCorrectionPages(const std::vector<int>& sunSdTenths);

}  // namespace tabrelix::cli::book

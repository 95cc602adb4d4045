#pragma once

#include <array>
#include <string>
#include <vector>

#include "tutor/marking.h"
#include "tutor/sight_almanac.h"
#include "tutor/working.h"

// The marking's own kit, shared by its files and no one else: a row's
// figure, how it is written and compared, what the rules give for it from
// the rows before it, and the figures of a working so far.
namespace tabrelix::tutor::marking {

using enum RowName;

// One figure of a row: a value (degrees, table units or NM) and its letters.
struct Fig {
  double v = 0;
  char name = 0;
  char side = 0;
};

// How a row's figure is written and compared.
enum class Form {
  wholeDegreesNamed,  // AP Lat: 31 S
  longitude,          // AP Lon: 49 37.7 W
  wholeDegrees,       // LHA: 67
  meridian,           // t: 67 W
  tenthMinuteNamed,   // b, d+b: 33 02.1 S
  logarithm,          // A, B, C, D, A+B, C+D
  tenthDegreeNamed,   // Z', Z": 39.5 S
  altitude,           // Hc: 18 16 (or 18 16.3 interpolated), signed
  azimuthAngle,       // Z: S 104.4 W
  bearing,            // Zn: 284.4
  intercept,          // 0.5 T
  minutes,            // IC, dip, v and d corrections, the main correction: -0.4, to the band
  apparentAltitude,   // Ha, Ho: 85 16.4, to the band
  clock,              // UT: 09:42:17
  almanacAngle,       // GHA, its hour's, the increment, SHA, GHA Aries: 324 35.6, to the band
  almanacNamed,       // Dec and its hour's: 23 26.1 N, to the band
  rate,               // v, d: +2.3, as the page prints them
};

constexpr double kCorrectionBandMin = kAlmanacBandMin;

// Degrees and minutes as the working file writes them: "33 02.1", "67".
std::string degreesMinutes(double degrees, int minuteDecimals);

// A number to a fixed count of decimals: "0.5".
std::string fixed(double x, int decimals);

// A time of day as the working writes it, "09:42:17" (a time past
// midnight or before it taken round the clock).
std::string clockText(double seconds);

// A figure's text with its letter after it, where it has one: "33 02.1 S".
std::string withName(std::string text, char name);

// A figure as the working file writes it.
std::string figText(Form form, const Fig& f);

// The tolerance of a row's comparison: the last place the form writes.
double toleranceOf(Form form);

// How far a written figure is from the expected one: round the clock for a
// time, round the circle for an hour angle.
double distanceOf(Form form, double written, double expected);

// Whether a written figure is the expected one, to the form's tolerance
// and with the expected letters.
bool sameFigure(Form form, const Fig& written, const Fig& expected);

// A slip a row may show: its kind, the figure it gives, its rule.
struct Alternative {
  ErrorKind kind;
  Fig fig;
  std::string rule;
};

// What the rules give for one row from the rows before it.
struct Expected {
  Fig fig;
  std::vector<Fig> alsoRight;  // another writing the rules allow (a rounding, t folded)
  ErrorKind kind = ErrorKind::arithmetic;
  std::string rule;  // the rule, ending in the value it gives
  std::vector<Alternative> alternatives;
};

// The figures each row holds so far, the student's where written, and the
// almanac's figures at the UT they stand on.
struct Figures {
  std::array<Fig, kRowNameCount> rows{};
  const SightAlmanac* almanac = nullptr;
};

// The figure of one row.
inline Fig& at(Figures& f, RowName n) {
  return f.rows[static_cast<std::size_t>(n)];
}
inline const Fig& at(const Figures& f, RowName n) {
  return f.rows[static_cast<std::size_t>(n)];
}

// A latitude and a longitude as signed degrees, N and E positive.
double signedLat(const Fig& f);
double signedLon(const Fig& f);
// The contrary letter: N for S, E for W, T for A.
char flipped(char name);

// Degrees as a rule says them: "67°", "42.5°".
std::string deg(double x);

// The rows of the time (the UT from the time as given) and of the almanac
// and the main correction to Ho, applied to the figures before them
// (tutor/almanac_rows.cpp).
Expected expectedUt(const Figures& o);
Expected expectedOfAlmanac(RowName row, const Figures& o);

}  // namespace tabrelix::tutor::marking

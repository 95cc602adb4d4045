#pragma once

#include <string>
#include <string_view>

// How numbers become characters: the free-format number that an entry shows
// as its default, and the picture formats of the table pages and work form.
// Pure functions of their arguments.
namespace tabrelix {

// The magnitude of a value as decimal digits d1..dk (no trailing zeros) and
// the count p of digits before the point: value = 0.d1...dk x 10^p.
// Zero is the single digit "0" with p = 1.
struct DecimalDigits {
  std::string digits;
  int pointPosition = 1;
};

// |value| rounded to `significant` digits (1 to 60; a count outside is taken
// as the nearest of those): the digits are those of the exact binary value,
// and a first dropped digit of 5 or more rounds up. Past the 17th digit they
// only spell out the binary value further; past the 60th the result is the
// 60-digit rounding. An infinity counts as the largest double; NaN gives 0.
DecimalDigits significantDigits(double value, int significant = 16);

// The free-format number: sign position ("-" or a blank), at most 16
// significant digits in fixed or "D" exponent form, then one blank. 0.4 gives
// " .4 ", 1E20 " 1D+20 ", 1/3 " .3333333333333333 ", 9.8 " 9.8 ".
std::string freeFormat(double value);

// value through a picture such as "###", "##.#", "0#.#" or "#### ": digit
// positions, at most one point, literal characters before and after. Halves
// round away from zero after a first rounding to 16 significant digits; a
// value too wide for its field is shown after a "%" mark.
std::string pictureFormat(std::string_view picture, double value);

}  // namespace tabrelix

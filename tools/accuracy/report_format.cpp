/*
 * Turns numbers into text for both report forms and pads text to a column width. The text report
 * rounds errors up with errorUp, while the CSV uses exactDecimal to lose nothing. Padding counts
 * characters, not bytes, so non-ASCII text still lines up.
 */
#include "accuracy/report_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/numeric.h"
#include "core/utf8.h"

namespace tabrelix::accuracy {

std::string errorUp(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // A millionth of the last digit is floating-point noise (2.0000000000007
  // is 2.000), not an error to round up for.
  double up = std::ceil(value * scale - 1e-6) / scale;
  // For an error of 0 the ceiling of -1e-6 is negative zero; it compares equal to 0, and the
  // assignment drops its sign.
  if (up == 0) up = 0;  // never "-0.000"
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, up);
  return text;
}

std::string grouped(long count) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  // Works from the right so that earlier positions stay valid: 2445885 becomes 2445,885 and then
  // 2,445,885. Stopping at 0 keeps a comma off the front of 123.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(toSize(at), ",");
  return count < 0 ? "-" + digits : digits;
}

std::string exactDecimal(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is built from the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string namedDegrees(int degrees, char positiveName, char negativeName) {
  return std::to_string(std::abs(degrees)) + " " + (degrees < 0 ? negativeName : positiveName);
}

namespace {
// Columns taken by UTF-8 text.
int columnsOf(const std::string& text) {
  return static_cast<int>(utf8CharacterCount(text));
}
}  // namespace

std::string padRight(const std::string& text, int width) {
  // Text already wider than the column is returned whole, never cut.
  const int gap = width - columnsOf(text);
  return gap > 0 ? text + std::string(toSize(gap), ' ') : text;
}

std::string padLeft(const std::string& text, int width) {
  const int gap = width - columnsOf(text);
  return gap > 0 ? std::string(toSize(gap), ' ') + text : text;
}

}  // namespace tabrelix::accuracy

#pragma once

#include <string>
#include <string_view>

#include "core/angle_text.h"  // hourAngleText, declinationText, latitudeLabel

// Figures as the printed almanac shows them: signed small corrections and
// padded columns, UTF-8 text (its angles are core/angle_text.h's).
namespace tabrelix::cli {

// d as the printed almanac means it: the hourly change `dArcmin` of a
// declination `decDeg` (both north positive) as a change of the declination
// as named, + when it grows away from the equator.
double dAsNamed(double decDeg, double dArcmin);

// A small figure in minutes to 0.1' with its sign: "+1.5", "-0.3", "0.0".
std::string signedTenthsText(double arcmin);

// A positive figure in minutes to 0.1': "16.3".
std::string tenthsText(double arcmin);

// `text` padded with spaces to `width` columns on the right (left-aligned) or
// left (right-aligned), counting each UTF-8 character as one column.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);
// The same, appended to `out` (no string of its own: a row of a table of a
// million lines is built in place).
void appendPadRight(std::string& out, std::string_view text, std::size_t width);
void appendPadLeft(std::string& out, std::string_view text, std::size_t width);

}  // namespace tabrelix::cli

#pragma once

#include <string>
#include <string_view>

// Figures as the printed almanac shows them: degrees and minutes to 0.1',
// named declinations, signed small corrections. UTF-8 text.
namespace tabrelix::cli {

// An hour angle in [0, 360) as "97°38.5'" (minutes rounded once, halves up;
// 359°59.96' shows as 0°00.0').
std::string hourAngleText(double deg);

// A declination (north positive) as "N 26°36.1'" or "S 23°26.0'".
std::string declinationText(double deg);

// A latitude (north positive) to the minute: "72°N", "0°", "60°S", "51°29'N".
std::string latitudeText(double deg);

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

}  // namespace tabrelix::cli

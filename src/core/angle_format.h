#pragma once

#include <string>

// Degrees and minutes in the navigator's manner, e.g. 30 deg 33.0 min.
namespace tabrelix {

enum class AngleStyle {
  signedDeg3Tenths,  // "  30°33.0'"  sign position, 3-digit degrees, tenths
  deg3Tenths,        // " 30°33.0'"
  deg3Whole,         // " 30°33'"
  signedDeg2Tenths,  // " 30°33.0'"
  deg2Tenths,        // "30°33.0'"
  deg2Whole,         // "30°33'"
  tableAngle,        // "  30 33.0"  the b column of the Table I pages: no marks
};

// value (decimal degrees, any sign) in the given style; ° is the code page
// 437 degree byte. Minutes are rounded once, halves up, and a rounded 60
// carries into the degrees, so 10°59.96' shows as 11°00.0'.
std::string formatAngle(double value, AngleStyle style);

}  // namespace tabrelix

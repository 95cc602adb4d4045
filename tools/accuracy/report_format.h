#pragma once

#include <string>

// Number writing for the accuracy report. Pure.
namespace tabrelix::accuracy {

// A non-negative error with `decimals` decimals, rounded up at the last digit
// (never in the method's favour): 0.1231 with 3 decimals is "0.124". An
// excess below a millionth of the last digit is taken as floating-point noise.
std::string errorUp(double value, int decimals);

// A count with thousands separated by commas: 2445885 is "2,445,885".
std::string grouped(long count);

// The shortest decimal that reads back as exactly `value` (for CSV).
std::string exactDecimal(double value);

// A whole-degree latitude or declination as entered: "75 N", "3 S", "0 N".
std::string namedDegrees(int degrees, char positiveName, char negativeName);

// `text` padded with blanks to `width` columns, on the right (left-aligned)
// or on the left; a UTF-8 character counts as one column.
std::string padRight(const std::string& text, int width);
std::string padLeft(const std::string& text, int width);

}  // namespace tabrelix::accuracy

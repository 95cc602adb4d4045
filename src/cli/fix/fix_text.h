#pragma once

#include <string>

#include "cli/almanac/almanac_text.h"  // padLeft, padRight

// Angles and figures as the fix command prints them for a person (UTF-8).
namespace tabrelix::cli::fix {

// |value| as degrees and minutes, e.g. "41°22.4'", minutes to `decimals`
// places, rounded once with the carry into the degrees (59.96' shows as
// 1°00.0'); a leading '-' for a negative value that does not round to 0.
std::string degreesMinutes(double value, int decimals = 1);

// A latitude "41°22.4'N" or a longitude "65°41.3'W" (E positive, any
// number of turns: named within ±180°).
std::string latitudeText(double latDeg, int decimals = 1);
std::string longitudeText(double lonDeg, int decimals = 1);

// A number to `decimals` places, "-0.0" shown as "0.0"; with `plus` a '+'
// before a positive value.
std::string fixed(double value, int decimals, bool plus = false);

// `text` broken at blanks into lines of at most `width` columns (a longer
// word stands alone), each line after the first starting with `indent`
// blanks, every line ended by "\n".
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent);

}  // namespace tabrelix::cli::fix

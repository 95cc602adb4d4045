#pragma once

#include <string>

#include "cli/almanac/almanac_text.h"  // padLeft, padRight
#include "core/angle_text.h"           // degreesMinutes, latitudeText, longitudeText, bearingText

// Figures as the fix command prints them for a person (UTF-8); its angles
// are core/angle_text.h's.
namespace tabrelix::cli::fix {

// A number to `decimals` places, "-0.0" shown as "0.0"; with `plus` a '+'
// before a positive value.
std::string fixed(double value, int decimals, bool plus = false);

// `text` broken at blanks into lines of at most `width` columns (a longer
// word stands alone), each line after the first starting with `indent`
// blanks, every line ended by "\n".
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent);

}  // namespace tabrelix::cli::fix

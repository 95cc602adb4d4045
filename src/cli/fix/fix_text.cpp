#include "cli/fix/fix_text.h"

#include <cmath>
#include <cstdio>

#include "core/utf8.h"

namespace tabrelix::cli::fix {

std::string degreesMinutes(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double units = std::floor(std::fabs(value) * 60.0 * scale + 0.5);  // minutes x scale, once
  const double perDegree = 60.0 * scale;
  const double degrees = std::floor(units / perDegree);
  const double minutes = (units - degrees * perDegree) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%s%.0f°%0*.*f'", value < 0 && units > 0 ? "-" : "", degrees,
                decimals > 0 ? decimals + 3 : 2, decimals, minutes);
  return text;
}

std::string latitudeText(double latDeg, int decimals) {
  return degreesMinutes(std::fabs(latDeg), decimals) + (latDeg < 0 ? "S" : "N");
}

std::string longitudeText(double lonDeg, int decimals) {
  // A longitude found by adding across the date line is named within ±180°.
  if (std::isfinite(lonDeg)) lonDeg = std::remainder(lonDeg, 360.0);
  return degreesMinutes(std::fabs(lonDeg), decimals) + (lonDeg < 0 ? "W" : "E");
}

std::string fixed(double value, int decimals, bool plus) {
  char text[64];
  std::snprintf(text, sizeof text, plus ? "%+.*f" : "%.*f", decimals, value);
  std::string s = text;
  // A value that rounds to zero shows without a sign.
  const std::string zero = [&] {
    char z[64];
    std::snprintf(z, sizeof z, "%.*f", decimals, 0.0);
    return std::string(z);
  }();
  if (s == "-" + zero || s == "+" + zero) return plus ? " " + zero : zero;
  return s;
}

std::string wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && utf8CharacterCount(line) + 1 + utf8CharacterCount(word) > width) {
      out += line + "\n";
      line = std::string(indent, ' ');
    } else if (!line.empty() && line.find_first_not_of(' ') != std::string::npos) {
      line += " ";
    }
    line += word;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

}  // namespace tabrelix::cli::fix

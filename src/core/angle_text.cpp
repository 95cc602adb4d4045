#include "core/angle_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/angles.h"

namespace tabrelix {

namespace {

// The whole number `n` (0 <= n < 10^18) as decimal digits, at least `width` of them.
void appendDigits(std::string& out, long long n, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  for (auto shown = end - digits; shown < width; ++shown) out += '0';
  out.append(digits, end);
}

}  // namespace

std::string degreesMinutes(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  const DegreesAndMinutes dm = splitDegreesMinutes(value, decimals);
  const bool negative = value < 0 && (dm.degrees > 0 || dm.minuteSteps > 0);
  if (dm.degrees < 1e15 && decimals >= 0 && decimals <= 6) {
    // The figures are whole numbers already: written digit by digit, as
    // "%.0f°%0*.*f'" writes them, without the cost of a formatted print
    // (a fix of a million sights writes three million of them).
    long long scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    const auto steps = static_cast<long long>(dm.minuteSteps);
    std::string text;
    text.reserve(16);
    if (negative) text += '-';
    appendDigits(text, static_cast<long long>(dm.degrees), 1);
    text += "°";
    appendDigits(text, steps / scale, 2);
    if (decimals > 0) {
      text += '.';
      appendDigits(text, steps % scale, decimals);
    }
    text += '\'';
    return text;
  }
  char text[400];
  std::snprintf(text, sizeof text, "%s%.0f°%0*.*f'", negative ? "-" : "", dm.degrees,
                decimals > 0 ? decimals + 3 : 2, decimals, dm.minutes(decimals));
  return text;
}

std::string latitudeText(double latDeg, int decimals) {
  return degreesMinutes(std::fabs(latDeg), decimals) + (latDeg < 0 ? "S" : "N");
}

std::string longitudeText(double lonDeg, int decimals) {
  // A longitude found by adding across the date line is named within ±180°.
  if (std::fabs(lonDeg) > 180) lonDeg = normalizedSignedDeg(lonDeg);
  return degreesMinutes(std::fabs(lonDeg), decimals) + (lonDeg < 0 ? "W" : "E");
}

std::string hourAngleText(double deg) {
  if (!std::isfinite(deg)) return "-";
  // Rounded up to a whole turn, the hour angle is 0°00.0'.
  const double turn = normalizedDeg(deg);
  const DegreesAndMinutes dm = splitDegreesMinutes(turn, 1);
  return degreesMinutes(dm.degrees >= 360 ? 0 : turn, 1);
}

std::string declinationText(double deg) {
  if (!std::isfinite(deg)) return "-";
  const DegreesAndMinutes dm = splitDegreesMinutes(deg, 1);
  const bool south = deg < 0 && (dm.degrees > 0 || dm.minuteSteps > 0);
  return std::string(south ? "S " : "N ") + degreesMinutes(std::fabs(deg), 1);
}

std::string bearingText(double deg) {
  long whole = std::lround(deg);
  if (whole >= 360) whole -= 360;
  char text[32];
  std::snprintf(text, sizeof text, "%03ld°", whole);
  return text;
}

std::string latitudeLabel(double deg) {
  const DegreesAndMinutes dm = splitDegreesMinutes(deg, 0);
  if (dm.degrees == 0 && dm.minuteSteps == 0) return "0°";
  char text[32];
  if (dm.minuteSteps == 0) {
    std::snprintf(text, sizeof text, "%.0f°", dm.degrees);
  } else {
    std::snprintf(text, sizeof text, "%.0f°%02.0f'", dm.degrees, dm.minuteSteps);
  }
  return std::string(text) + (deg > 0 ? "N" : "S");
}

}  // namespace tabrelix

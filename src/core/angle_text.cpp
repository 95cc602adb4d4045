#include "core/angle_text.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"

namespace tabrelix {

std::string degreesMinutes(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  const DegreesAndMinutes dm = splitDegreesMinutes(value, decimals);
  const bool negative = value < 0 && (dm.degrees > 0 || dm.minuteSteps > 0);
  char text[64];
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

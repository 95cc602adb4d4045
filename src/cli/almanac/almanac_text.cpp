#include "cli/almanac/almanac_text.h"

#include <cmath>
#include <cstdio>

#include "almanac/angles.h"
#include "almanac/bodies.h"
#include "core/utf8.h"

namespace tabrelix::cli {

namespace {

// Degrees and minutes of |deg|, rounded once to 0.1' and then split.
std::string degreesMinutes(double deg, long long wrapTenths) {
  long long tenths = std::llround(std::fabs(deg) * 600.0);
  if (wrapTenths > 0 && tenths >= wrapTenths) tenths -= wrapTenths;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld\xc2\xb0%02lld.%lld'", tenths / 600, tenths % 600 / 10,
                tenths % 10);
  return buffer;
}

}  // namespace

std::string hourAngleText(double deg) {
  if (!std::isfinite(deg)) return "-";
  return degreesMinutes(almanac::normalizedDeg(deg), 360 * 600);
}

std::string declinationText(double deg) {
  if (!std::isfinite(deg)) return "-";
  const bool south = std::llround(deg * 600.0) < 0;
  return std::string(south ? "S " : "N ") + degreesMinutes(deg, 0);
}

std::string latitudeText(double deg) {
  const long long minutes = std::llround(deg * 60.0);
  if (minutes == 0) return "0\xc2\xb0";
  const long long a = std::llabs(minutes);
  std::string text = std::to_string(a / 60) + "\xc2\xb0";
  if (a % 60 != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02lld'", a % 60);
    text += buffer;
  }
  return text + (minutes > 0 ? "N" : "S");
}

double dAsNamed(double decDeg, double dArcmin) {
  return decDeg < 0 ? -dArcmin : dArcmin;
}

std::string signedTenthsText(double arcmin) {
  if (!std::isfinite(arcmin)) return "-";
  const long long tenths = std::llround(arcmin * 10.0);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%lld",
                tenths > 0   ? "+"
                : tenths < 0 ? "-"
                             : "",
                std::llabs(tenths) / 10, std::llabs(tenths) % 10);
  return buffer;
}

std::string tenthsText(double arcmin) {
  if (!std::isfinite(arcmin)) return "-";
  const long long tenths = std::llround(std::fabs(arcmin) * 10.0);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out(text);
  for (std::size_t n = utf8CharacterCount(text); n < width; ++n) out += ' ';
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string out;
  for (std::size_t n = utf8CharacterCount(text); n < width; ++n) out += ' ';
  return out + std::string(text);
}

}  // namespace tabrelix::cli

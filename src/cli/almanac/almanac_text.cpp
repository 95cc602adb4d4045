/*
 * Rounds small figures to whole tenths before printing, so that digits and sign come from one
 * value; NaN and infinity become a dash.
 */
#include "cli/almanac/almanac_text.h"

#include <cmath>
#include <cstdio>

namespace tabrelix::cli::almanac {

double dAsNamed(double decDeg, double dArcmin) {
  // 10 S moving north by 0.5' gives -0.5, towards the equator.
  return decDeg < 0 ? -dArcmin : dArcmin;
}

std::string signedTenthsText(double arcmin) {
  if (!std::isfinite(arcmin)) return "-";
  // -0.04 becomes 0 tenths and prints without a sign.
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

}  // namespace tabrelix::cli::almanac

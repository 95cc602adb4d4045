/*
 * Formats small figures in minutes and pads table cells for the almanac's text reports.
 */
#include "cli/almanac/almanac_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/utf8.h"

namespace tabrelix::cli {

double dAsNamed(double decDeg, double dArcmin) {
  // At declination -10 a change of -0.3 moves the body further south, so it comes out as +0.3.
  return decDeg < 0 ? -dArcmin : dArcmin;
}

std::string signedTenthsText(double arcmin) {
  if (!std::isfinite(arcmin)) return "-";
  // Rounding comes before the sign is chosen, so -0.04 becomes 0 tenths and shows as 0.0, with no
  // minus.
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
  // The sign is dropped, not reported: -16.3 shows as 16.3.
  const long long tenths = std::llround(std::fabs(arcmin) * 10.0);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void appendPadRight(std::string& out, std::string_view text, std::size_t width) {
  // Text wider than the column is written whole, never cut, and pushes the rest of its row to the
  // right.
  const std::size_t shown = utf8CharacterCount(text);
  out.append(text);
  if (shown < width) out.append(width - shown, ' ');
}

void appendPadLeft(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t shown = utf8CharacterCount(text);
  if (shown < width) out.append(width - shown, ' ');
  out.append(text);
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out;
  // The size in bytes can exceed the columns shown, so this is a first estimate; the string still
  // grows if needed.
  out.reserve(std::max(text.size(), width));
  appendPadRight(out, text, width);
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string out;
  out.reserve(std::max(text.size(), width));
  appendPadLeft(out, text, width);
  return out;
}

}  // namespace tabrelix::cli

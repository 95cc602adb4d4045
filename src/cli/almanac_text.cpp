/*
 * Formats small almanac figures and the notes on time scales as short strings. The functions are
 * independent and keep no state. Rounding is done once, on whole tenths, so that sign and digits
 * agree.
 */
#include "cli/almanac_text.h"

#include <cmath>
#include <cstdio>

namespace tabrelix::cli {

double dAsNamed(double decDeg, double dArcmin) {
  // At declination -10 a northward change of +0.5 becomes -0.5, since the southern declination
  // shrinks.
  return decDeg < 0 ? -dArcmin : dArcmin;
}

std::string signedTenthsText(double arcmin) {
  if (!std::isfinite(arcmin)) return "-";
  // The sign is taken after rounding, so -0.04 gives "0.0". It is printed apart from the digits
  // because -3 / 10 is 0 and would lose it.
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
  // The sign is dropped before rounding: 16.27 becomes 163 tenths, then "16.3".
  const long long tenths = std::llround(std::fabs(arcmin) * 10.0);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string ut1Note(const tabrelix::almanac::Instant& at, bool dut1Given) {
  if (!dut1Given) return "UT1 taken as UTC";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "UT1 = UTC %+.3f s (--dut1)", at.ut1MinusUtcS);
  return buffer;
}

std::string ttNote(const tabrelix::almanac::Instant& at) {
  char buffer[96];
  const char* source =
      at.ttSource == tabrelix::almanac::TtSource::leapSecondTable      ? "leap-second table"
      : at.ttSource == tabrelix::almanac::TtSource::lastLeapSecondHeld ? "last leap second held"
                                                                       : "Delta T model";
  std::snprintf(buffer, sizeof buffer, "TT = UTC + %.3f s (%s)", at.ttMinusUtcS, source);
  return buffer;
}

}  // namespace tabrelix::cli

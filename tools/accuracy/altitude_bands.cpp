/*
 * Rounds exact altitudes and sorts them into the reporting bands.
 */
#include "accuracy/altitude_bands.h"

#include <cmath>

#include "core/numeric.h"

namespace tabrelix::accuracy {

namespace {
constexpr double kJudgedStep = 1e9;  // altitudes are judged to 1e-9 degree
}

double judgedAltitude(double altitude) {
  return std::round(altitude * kJudgedStep) / kJudgedStep;
}

int bandOf(double judged) {
  // Written as a negation so that a NaN, which fails every comparison, gives -1 too.
  if (!(judged > 0) || judged > 90) return -1;
  // From the top down, the first lower edge reached decides: 85 gives 85-88.
  for (int b = kBandCount - 1; b >= 0; --b) {
    if (judged >= kAltitudeBands[toSize(b)].from) return b;
  }
  return 0;
}

std::string bandLabel(int band) {
  const AltitudeBand& b = kAltitudeBands[toSize(band)];
  return std::to_string(static_cast<int>(b.from)) + "-" + std::to_string(static_cast<int>(b.to));
}

}  // namespace tabrelix::accuracy

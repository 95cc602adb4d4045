#include "fix/line_accuracy.h"

#include <cmath>
#include <numbers>

#include "core/angles.h"

namespace tabrelix::fix {

namespace {

// One band of the accuracy statement: its lower edge and its RMS errors.
struct Band {
  double fromDeg;
  double hcOffMin, hcOnMin;  // |dHc| RMS, interpolation off and on
  double znOffDeg, znOnDeg;  // |dZn| RMS
};

// Source: doc/accuracy-statement.txt (tests/fix/line_accuracy_test.cpp reads
// it back and fails when the statement and these figures part).
constexpr Band bands[] = {
    {0, 0.360, 0.038, 0.044, 0.044},  {30, 0.364, 0.051, 0.045, 0.045},
    {60, 0.366, 0.080, 0.046, 0.045}, {70, 0.374, 0.128, 0.047, 0.045},
    {80, 0.424, 0.255, 0.052, 0.045}, {85, 0.642, 0.547, 0.072, 0.046},
    {88, 1.636, 1.606, 0.134, 0.051},
};

const Band& bandOf(double altitudeDeg) {
  const Band* found = &bands[0];
  for (const Band& band : bands)
    if (altitudeDeg >= band.fromDeg) found = &band;
  return *found;
}

constexpr double nmPerRadian = 60.0 * toDegrees(1.0);

}  // namespace

double tablesHcRmsNm(double altitudeDeg, bool interpolation) {
  const Band& band = bandOf(altitudeDeg);
  return interpolation ? band.hcOnMin : band.hcOffMin;
}

double tablesZnRmsDeg(double altitudeDeg, bool interpolation) {
  const Band& band = bandOf(altitudeDeg);
  return interpolation ? band.znOnDeg : band.znOffDeg;
}

double LineError::totalNm() const {
  return std::sqrt(hcNm * hcNm + azimuthNm * azimuthNm + departureNm * departureNm);
}

LineError tableLineError(double hoDeg, double alongNm, bool interpolation) {
  LineError e;
  e.hcNm = tablesHcRmsNm(hoDeg, interpolation);
  e.azimuthNm = std::fabs(alongNm) * toRadians(tablesZnRmsDeg(hoDeg, interpolation));
  const double zenithDistance = toRadians(90.0 - hoDeg);
  // Up to a quarter of a turn from the zenith the circle bends round the
  // body's foot; beyond (a body below the horizon) it bends no more sharply.
  if (zenithDistance > 0 && zenithDistance < std::numbers::pi / 2)
    e.departureNm = alongNm * alongNm / (2.0 * nmPerRadian * std::tan(zenithDistance));
  return e;
}

}  // namespace tabrelix::fix

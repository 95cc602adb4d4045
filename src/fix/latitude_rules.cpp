#include "fix/latitude_rules.h"

#include <algorithm>
#include <cmath>

#include "core/angle_text.h"
#include "core/angles.h"
#include "core/trig.h"
#include "ship/local_frame.h"

namespace tabrelix::fix {

namespace {

// The Polaris correction Q (degrees) for polar distance p, LHA h and latitude φ.
double polarisQDeg(double pDeg, double hDeg, double latDeg) {
  const double h = toRadians(hDeg);
  return -pDeg * std::cos(h) + 0.5 * pDeg * std::sin(toRadians(pDeg)) * std::sin(h) * std::sin(h) *
                                   std::tan(toRadians(latDeg));
}

}  // namespace

Result<MeridianLatitude> meridianLatitude(double hoDeg, double decDeg, bool bearsNorth,
                                          bool lowerTransit) {
  if (!(hoDeg >= 0 && hoDeg <= 90))
    return Failure{"a meridian altitude from 0° to 90° was expected"};
  MeridianLatitude m;
  m.lowerTransit = lowerTransit;
  m.bearsNorth = bearsNorth;
  if (lowerTransit) {
    // Below the pole: the observer is Ho + the polar distance from the
    // equator, on the declination's side.
    m.polarDistanceDeg = 90.0 - std::fabs(decDeg);
    const double lat = hoDeg + m.polarDistanceDeg;
    if (lat > 90.0) return Failure{"the altitude is beyond the pole for this declination"};
    m.latitudeDeg = decDeg < 0 ? -lat : lat;
    return m;
  }
  // Named opposite to the bearing: a body to the south puts the observer north of it.
  m.zenithDistanceDeg = bearsNorth ? -(90.0 - hoDeg) : 90.0 - hoDeg;
  m.latitudeDeg = m.zenithDistanceDeg + decDeg;
  if (std::fabs(m.latitudeDeg) > 90.0)
    return Failure{"no latitude has this meridian altitude and bearing for this declination"};
  return m;
}

double meridianRuleErrorArcmin(double latDeg, double decDeg, double meridianAngleDeg,
                               bool lowerTransit) {
  const double sinLatSinDec = sinDeg(latDeg) * sinDeg(decDeg);
  const double cosLatCosDec = cosDeg(latDeg) * cosDeg(decDeg);
  const auto altitudeDeg = [&](double lhaDeg) {
    return toDegrees(
        std::asin(std::clamp(sinLatSinDec + cosLatCosDec * cosDeg(lhaDeg), -1.0, 1.0)));
  };
  const double transit = lowerTransit ? 180.0 : 0.0;
  return std::fabs(altitudeDeg(transit) - altitudeDeg(transit + meridianAngleDeg)) * 60.0;
}

double polarisA0Arcmin(const PolarisPlace& yearMean, double lhaAriesDeg) {
  return 58.8 + polarisQDeg(90.0 - yearMean.decDeg, lhaAriesDeg + yearMean.shaDeg, 50.0) * 60.0;
}

double polarisA1Arcmin(const PolarisPlace& yearMean, double lhaAriesDeg, double latDeg) {
  const double p = 90.0 - yearMean.decDeg, h = lhaAriesDeg + yearMean.shaDeg;
  return 0.6 + (polarisQDeg(p, h, latDeg) - polarisQDeg(p, h, 50.0)) * 60.0;
}

double polarisA2Arcmin(const PolarisPlace& now, const PolarisPlace& yearMean, double lhaAriesDeg) {
  return 0.6 + (polarisQDeg(90.0 - now.decDeg, lhaAriesDeg + now.shaDeg, 50.0) -
                polarisQDeg(90.0 - yearMean.decDeg, lhaAriesDeg + yearMean.shaDeg, 50.0)) *
                   60.0;
}

double polarisAzimuthDeg(const PolarisPlace& place, double lhaAriesDeg, double latDeg) {
  // Toward its geographical position, on the sphere, from an observer on
  // the meridian of longitude 0 (where LHA Aries is GHA Aries).
  const ship::GeoPoint observer{latDeg, 0.0};
  const ship::GeoPoint foot{place.decDeg, normalizedSignedDeg(-(place.shaDeg + lhaAriesDeg))};
  return normalizedDeg(ship::bearingDeg(ship::LocalFrame(observer).offsetOf(foot)));
}

almanac::UtcSeconds polarisMonthMiddle(int year, int month) {
  const almanac::UtcDateTime first{year, month, 1, 0, 0, 0.0};
  const almanac::UtcDateTime next = month == 12
                                        ? almanac::UtcDateTime{year + 1, 1, 1, 0, 0, 0.0}
                                        : almanac::UtcDateTime{year, month + 1, 1, 0, 0, 0.0};
  return (almanac::utcSecondsOf(first) + almanac::utcSecondsOf(next)) / 2.0;
}

std::optional<std::array<PolarisPlace, 12>> polarisMonthlyPlaces(
    int year, const PolarisPlaceSource& placeAt) {
  std::array<PolarisPlace, 12> monthly;
  for (int month = 1; month <= 12; ++month) {
    const std::optional<PolarisPlace> place = placeAt(polarisMonthMiddle(year, month));
    if (!place) return std::nullopt;
    monthly[static_cast<std::size_t>(month - 1)] = *place;
  }
  return monthly;
}

PolarisPlace polarisYearMean(const std::array<PolarisPlace, 12>& monthly) {
  PolarisPlace mean;
  for (const PolarisPlace& m : monthly) {
    mean.shaDeg += m.shaDeg / 12.0;  // Polaris's SHA stays far from 0°: no wrap to mind
    mean.decDeg += m.decDeg / 12.0;
  }
  return mean;
}

Result<PolarisLatitude> polarisLatitude(double hoDeg, double ghaAriesDeg, double lonDeg,
                                        const PolarisPlace& now, const PolarisPlace& yearMean) {
  // Polaris circles the pole at its polar distance (about 0°38′), so it
  // stands above the horizon a little way south of the equator too, and the
  // rule holds there as it does north of it. No body is seen over the sea
  // horizon more than a degree below the celestial horizon (refraction 34′
  // and the dip of a high eye): such an altitude is no sight of it.
  if (!(hoDeg >= -1.0))
    return Failure{"Polaris at Ho " + degreesMinutes(hoDeg) +
                   " stands below the horizon: no latitude from it (it is seen only to "
                   "about 0°38'S, near its upper transit)"};
  PolarisLatitude r;
  r.lhaAriesDeg = normalizedDeg(ghaAriesDeg + lonDeg);
  r.lhaPolarisDeg = normalizedDeg(r.lhaAriesDeg + now.shaDeg);
  // a1 is entered with Ho for the latitude, as a navigator enters it.
  r.a0Arcmin = polarisA0Arcmin(yearMean, r.lhaAriesDeg);
  r.a1Arcmin = polarisA1Arcmin(yearMean, r.lhaAriesDeg, hoDeg);
  r.a2Arcmin = polarisA2Arcmin(now, yearMean, r.lhaAriesDeg);
  r.latitudeDeg = hoDeg - 1.0 + (r.a0Arcmin + r.a1Arcmin + r.a2Arcmin) / 60.0;

  // The exact latitude: Newton's steps on the altitude's formula, from the rule's.
  const double dec = toRadians(now.decDeg), h = toRadians(r.lhaPolarisDeg);
  const double sinHo = std::sin(toRadians(hoDeg));
  double lat = toRadians(r.latitudeDeg);
  for (int step = 0; step < 20; ++step) {
    const double f =
        std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(h) - sinHo;
    const double slope =
        std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(h);
    const double move = f / slope;
    lat -= move;
    if (std::fabs(move) < 1e-13) break;
  }
  r.exactLatitudeDeg = toDegrees(lat);
  if (!(std::fabs(r.exactLatitudeDeg) <= 90.0))
    return Failure{"no latitude has this altitude of Polaris at this hour angle"};
  if (r.exactLatitudeDeg > polarisRuleHighestLatDeg)
    return Failure{
        "the Polaris rule holds to 70°N (the almanac's tables to 68°): nearer the pole "
        "its series in tan(latitude) loses its accuracy"};
  r.differenceArcmin = (r.latitudeDeg - r.exactLatitudeDeg) * 60.0;
  r.azimuthDeg = polarisAzimuthDeg(now, r.lhaAriesDeg, r.exactLatitudeDeg);
  return r;
}

}  // namespace tabrelix::fix

#include "fix/latitude_rules.h"

#include <cmath>

#include "core/angles.h"
#include "fix/local_frame.h"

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

Result<PolarisLatitude> polarisLatitude(double hoDeg, double ghaAriesDeg, double lonDeg,
                                        const PolarisPlace& now, const PolarisPlace& yearMean) {
  PolarisLatitude r;
  r.lhaAriesDeg = normalizedDeg(ghaAriesDeg + lonDeg);
  r.lhaPolarisDeg = normalizedDeg(r.lhaAriesDeg + now.shaDeg);
  const double pNow = 90.0 - now.decDeg, pMean = 90.0 - yearMean.decDeg;
  const double hMean = r.lhaAriesDeg + yearMean.shaDeg;
  const double qMean50 = polarisQDeg(pMean, hMean, 50.0);
  const double qMean = polarisQDeg(pMean, hMean, hoDeg);
  const double qNow = polarisQDeg(pNow, r.lhaPolarisDeg, hoDeg);
  r.a0Arcmin = 58.8 + qMean50 * 60.0;
  r.a1Arcmin = 0.6 + (qMean - qMean50) * 60.0;
  r.a2Arcmin = 0.6 + (qNow - qMean) * 60.0;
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
  if (!(r.exactLatitudeDeg >= 0.0) || !(r.latitudeDeg >= -1.0))
    return Failure{
        "Polaris gives no latitude south of the equator: there it stands below the "
        "horizon (take a meridian altitude or a fix instead)"};
  if (r.exactLatitudeDeg > polarisRuleHighestLatDeg)
    return Failure{
        "the Polaris rule holds to 70°N (the almanac's tables to 68°): nearer the pole "
        "its series in tan(latitude) loses its accuracy"};
  r.differenceArcmin = (r.latitudeDeg - r.exactLatitudeDeg) * 60.0;
  // Its bearing: toward its geographical position, on the sphere.
  const GeoPoint observer{r.exactLatitudeDeg, lonDeg};
  const GeoPoint foot{now.decDeg, normalizedSignedDeg(-(now.shaDeg + ghaAriesDeg))};
  r.azimuthDeg = normalizedDeg(bearingDeg(LocalFrame(observer).offsetOf(foot)));
  return r;
}

}  // namespace tabrelix::fix

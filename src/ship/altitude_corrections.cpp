#include "ship/altitude_corrections.h"

#include <algorithm>
#include <cmath>

#include "core/trig.h"

namespace tabrelix::ship {

double dipCorrectionMin(double heightOfEyeM) {
  return -1.76 * std::sqrt(std::max(0.0, heightOfEyeM));
}

double refractionCorrectionMin(double apparentAltitudeDeg, double temperatureC,
                               double pressureHpa) {
  const double h = apparentAltitudeDeg;
  const double r0Deg = 0.0167 / tanDeg(h + 7.32 / (h + 4.32));
  const double factor = 0.28 * pressureHpa / (temperatureC + 273.0);
  // The formula turns (slightly) positive past the zenith; refraction never lifts.
  return std::min(0.0, -60.0 * r0Deg * factor);
}

double parallaxCorrectionMin(double apparentAltitudeDeg, double horizontalParallaxDeg) {
  return 60.0 * horizontalParallaxDeg * cosDeg(apparentAltitudeDeg);
}

double apparentSemiDiameterDeg(double semiDiameterDeg, double horizontalParallaxDeg,
                               double apparentAltitudeDeg, bool augment) {
  if (!augment) return semiDiameterDeg;
  return semiDiameterDeg * (1.0 + sinDeg(horizontalParallaxDeg) * sinDeg(apparentAltitudeDeg));
}

CorrectionValues correctAltitude(const CorrectionInputs& in) {
  CorrectionValues v;
  v.indexCorrectionMin = -in.sextant.indexErrorMin;
  v.dipMin = dipCorrectionMin(in.sextant.heightOfEyeM);
  v.apparentAltitudeDeg = in.hsDeg + (v.indexCorrectionMin + v.dipMin) / 60.0;
  if (!(v.apparentAltitudeDeg >= lowestApparentAltitudeDeg)) {
    v.reducible = false;
    v.hoDeg = v.apparentAltitudeDeg;
    return v;
  }
  const double ha = v.apparentAltitudeDeg;
  v.refractionMin = refractionCorrectionMin(ha, in.sextant.temperatureC, in.sextant.pressureHpa);
  v.parallaxMin = parallaxCorrectionMin(ha, in.horizontalParallaxDeg);
  const double sdMin = 60.0 * apparentSemiDiameterDeg(in.semiDiameterDeg, in.horizontalParallaxDeg,
                                                      ha, in.augmentSemiDiameter);
  const Limb limb = in.sextant.limb;
  v.semiDiameterMin = limb == Limb::lower ? sdMin : limb == Limb::upper ? -sdMin : 0.0;
  v.hoDeg = ha + (v.refractionMin + v.parallaxMin + v.semiDiameterMin) / 60.0;
  return v;
}

std::optional<double> presetSextantAltitudeDeg(double hoDeg, const CorrectionInputs& given) {
  CorrectionInputs in = given;
  // The lowest Hs the corrections take: its apparent altitude at the limit.
  const double lowestHsDeg =
      lowestApparentAltitudeDeg +
      (in.sextant.indexErrorMin - dipCorrectionMin(in.sextant.heightOfEyeM)) / 60.0;
  in.hsDeg = std::max(hoDeg, lowestHsDeg);
  for (int step = 0; step < 50; ++step) {
    const CorrectionValues v = correctAltitude(in);
    if (!v.reducible) return std::nullopt;
    const double miss = hoDeg - v.hoDeg;
    in.hsDeg += miss;
    if (in.hsDeg < lowestHsDeg) return std::nullopt;
    if (std::fabs(miss) < 1e-10) return in.hsDeg;
  }
  return std::nullopt;
}

}  // namespace tabrelix::ship

#include "plan/preset.h"

#include <algorithm>
#include <cmath>

namespace tabrelix::plan {

std::optional<double> presetHsDeg(double hoDeg, const SextantSetting& setting,
                                  const BodyCorrectionFigures& body) {
  fix::CorrectionInputs in;
  in.indexErrorMin = setting.indexErrorMin;
  in.heightOfEyeM = setting.heightOfEyeM;
  in.temperatureC = setting.temperatureC;
  in.pressureHpa = setting.pressureHpa;
  in.semiDiameterDeg = body.semiDiameterDeg;
  in.horizontalParallaxDeg = body.horizontalParallaxDeg;
  in.augmentSemiDiameter = body.isMoon;
  in.limb = body.hasLimbs ? setting.limb : fix::Limb::centre;
  // The lowest Hs the fix reduces: its apparent altitude at the limit.
  const double lowestHsDeg = fix::lowestApparentAltitudeDeg +
                             (in.indexErrorMin - fix::dipCorrectionMin(in.heightOfEyeM)) / 60.0;
  in.hsDeg = std::max(hoDeg, lowestHsDeg);
  for (int step = 0; step < 50; ++step) {
    const fix::CorrectionValues v = fix::correctAltitude(in);
    if (!v.reducible) return std::nullopt;
    const double miss = hoDeg - v.hoDeg;
    in.hsDeg += miss;
    if (in.hsDeg < lowestHsDeg) return std::nullopt;
    if (std::fabs(miss) < 1e-10) return in.hsDeg;
  }
  return std::nullopt;
}

}  // namespace tabrelix::plan

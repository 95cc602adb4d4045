#include "ship/preset.h"

namespace tabrelix::ship {

std::optional<double> presetHsDeg(double hoDeg, const SextantSetting& setting,
                                  const BodyCorrectionFigures& body) {
  ship::CorrectionInputs in;
  in.indexErrorMin = setting.indexErrorMin;
  in.heightOfEyeM = setting.heightOfEyeM;
  in.temperatureC = setting.temperatureC;
  in.pressureHpa = setting.pressureHpa;
  in.semiDiameterDeg = body.semiDiameterDeg;
  in.horizontalParallaxDeg = body.horizontalParallaxDeg;
  in.augmentSemiDiameter = body.isMoon;
  in.limb = body.hasLimbs ? setting.limb : ship::Limb::centre;
  return ship::presetSextantAltitudeDeg(hoDeg, in);
}

}  // namespace tabrelix::ship

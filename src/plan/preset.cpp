/*
 * Gathers the observer's setting and the body's figures into the fix's correction inputs and has
 * the fix invert them.
 */
#include "plan/preset.h"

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
  // Without this choice a star would inherit the setting's limb, which is lower by default.
  in.limb = body.hasLimbs ? setting.limb : fix::Limb::centre;
  return fix::presetSextantAltitudeDeg(hoDeg, in);
}

}  // namespace tabrelix::plan

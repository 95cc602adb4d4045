/*
 * Gathers the sextant's settings and the body's figures into one set of correction inputs for the
 * inverse correction.
 */
#include "ship/preset.h"

namespace tabrelix::ship {

std::optional<double> presetHsDeg(double hoDeg, const SextantSetting& setting,
                                  const BodyCorrectionFigures& body) {
  ship::CorrectionInputs in;
  in.sextant = setting;
  // A body without limbs is taken at its centre, whatever limb is set.
  in.sextant.limb = body.hasLimbs ? setting.limb : ship::Limb::centre;
  in.semiDiameterDeg = body.semiDiameterDeg;
  in.horizontalParallaxDeg = body.horizontalParallaxDeg;
  in.augmentSemiDiameter = body.isMoon;
  return ship::presetSextantAltitudeDeg(hoDeg, in);
}

}  // namespace tabrelix::ship

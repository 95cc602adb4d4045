#include "fix/sight_preparation.h"

namespace tabrelix::fix {

namespace {

// The corrections' inputs for one sight of `figures`.
CorrectionInputs correctionInputs(const LoggedSight& s, const BodyFigures& figures) {
  CorrectionInputs in;
  in.hsDeg = s.hsDeg;
  in.indexErrorMin = s.indexErrorMin;
  in.heightOfEyeM = s.heightOfEyeM;
  in.temperatureC = s.temperatureC;
  in.pressureHpa = s.pressureHpa;
  in.semiDiameterDeg = figures.semiDiameterDeg;
  in.horizontalParallaxDeg = figures.horizontalParallaxDeg;
  in.augmentSemiDiameter = figures.isMoon;
  in.limb = s.limb;
  return in;
}

}  // namespace

PreparedSights prepareSights(const SightLog& log, const BodyLookup& lookup) {
  PreparedSights out;
  out.used.reserve(log.sights.size());
  for (const LoggedSight& s : log.sights) {
    BodyLookupResult found = lookup(s.body, s.timeSec);
    if (!found.figures) {
      out.refused.push_back({s.line, s.body, found.fault});
      continue;
    }
    const BodyFigures& figures = *found.figures;
    if (s.limb != Limb::centre && !figures.hasLimbs) {
      out.refused.push_back({s.line, s.body,
                             "a limb is given for " + figures.name +
                                 ", which shows no disc to the sextant, expected the limb left "
                                 "empty or centre"});
      continue;
    }
    // The Sun and the Moon are brought down by a limb; taken as the centre
    // for a limb forgotten, the sight would be a semi-diameter out.
    if (figures.hasLimbs && !s.limbWritten) {
      out.refused.push_back({s.line, s.body,
                             "no limb is given for the " + figures.name +
                                 ", expected lower or upper (or centre, written out)"});
      continue;
    }
    const auto corrections = correctAltitude(correctionInputs(s, figures));
    if (!corrections.reducible) {
      out.refused.push_back({s.line, s.body,
                             "the apparent altitude is below -1° after index error and dip, "
                             "expected a body above the horizon"});
      continue;
    }
    out.used.push_back(
        {s, figures, corrections, {s.timeSec, corrections.hoDeg, figures.ghaDeg, figures.decDeg}});
  }
  return out;
}

}  // namespace tabrelix::fix

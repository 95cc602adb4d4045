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

// One sight prepared, or the reason it cannot be.
struct Preparation {
  std::optional<PreparedSight> used;
  std::optional<RefusedSight> refused;
};

Preparation prepare(const LoggedSight& s, const BodyLookup& lookup) {
  const auto refuse = [&](std::string column, std::string reason) {
    return Preparation{std::nullopt,
                       RefusedSight{s.line, s.body, std::move(column), std::move(reason), s}};
  };
  BodyLookupResult found = lookup(s.body, s.timeSec);
  if (!found.figures)
    return refuse(found.unknownName ? "body" : "time_utc", found.figures.reason());
  const BodyFigures& figures = *found.figures;
  if (s.limb != Limb::centre && !figures.hasLimbs)
    return refuse("limb", "a limb is given for " + figures.name +
                              ", which shows no disc to the sextant, expected the limb left "
                              "empty or centre");
  // The Sun and the Moon are brought down by a limb; taken as the centre
  // for a limb forgotten, the sight would be a semi-diameter out.
  if (figures.hasLimbs && !s.limbWritten)
    return refuse("limb", "no limb is given for the " + figures.name +
                              ", expected lower or upper (or centre, written out)");
  const auto corrections = correctAltitude(correctionInputs(s, figures));
  if (!corrections.reducible)
    return refuse("hs",
                  "the apparent altitude is below -1° after index error and dip, "
                  "expected a body above the horizon");
  return {PreparedSight{s, figures, corrections}, std::nullopt};
}

}  // namespace

PreparedSights prepareSights(std::vector<LoggedSight> sights, const BodyLookup& lookup) {
  PreparedSights out;
  for (LoggedSight& s : sights) {
    Preparation p = prepare(s, lookup);
    if (p.used) {
      p.used->logged = std::move(s);
      out.used.push_back(std::move(*p.used));
    } else {
      out.refused.push_back(std::move(*p.refused));
    }
  }
  return out;
}

std::optional<RefusedSight> refusalOf(const LoggedSight& sight, const BodyLookup& lookup) {
  return prepare(sight, lookup).refused;
}

}  // namespace tabrelix::fix

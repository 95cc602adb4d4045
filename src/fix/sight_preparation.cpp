#include "fix/sight_preparation.h"

#include <cmath>

#include "core/angles.h"

namespace tabrelix::fix {

namespace {

// The corrections' inputs for one sight of `figures`.
ship::CorrectionInputs correctionInputs(const LoggedSight& s, const BodyFigures& figures) {
  ship::CorrectionInputs in;
  in.hsDeg = s.hsDeg;
  in.sextant = s.sextant;
  in.semiDiameterDeg = figures.semiDiameterDeg;
  in.horizontalParallaxDeg = figures.horizontalParallaxDeg;
  in.augmentSemiDiameter = figures.isMoon;
  return in;
}

// One sight prepared, or the reason it cannot be.
struct Preparation {
  std::optional<PreparedSight> used;
  std::optional<RefusedSight> refused;
};

// The figures a sight needs that neither its row nor the built-in almanac
// gives, as "gha, dec and sd"; empty when it has them all.
std::string missingFigures(const LoggedSight& s, const BodyFigures& kind, bool almanac,
                           PreparedFor purpose) {
  if (almanac) return {};
  std::vector<std::string> missing;
  const HandFigures& h = s.hand();
  if (purpose == PreparedFor::fix && !h.ghaDeg) missing.push_back("gha");
  if (purpose == PreparedFor::fix && !h.decDeg) missing.push_back("dec");
  if (!s.hoDeg && kind.hasLimbs && s.sextant.limb != ship::Limb::centre && !h.sdDeg)
    missing.push_back("sd");
  if (!s.hoDeg && kind.hasParallax && !h.hpDeg) missing.push_back("hp");
  std::string text;
  for (std::size_t i = 0; i < missing.size(); ++i)
    text += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return text;
}

// The hand figures of `s` in place of the almanac's, their sources, and
// each one's difference from the built-in almanac beyond a minute.
void takeHandFigures(const LoggedSight& s, PreparedSight& p) {
  const HandFigures& h = s.hand();
  if (!h.any()) return;
  HandCheck& check = p.check.edit();
  check.almanacFigures = p.figures;
  const auto use = [&](const std::optional<double>& hand, double& figure, FigureSource& source,
                       const char* name, bool hourAngle) {
    if (!hand) return;
    if (p.almanacGave) {
      const double almanacDeg = figure;
      const double difference =
          hourAngle ? angleDifferenceDeg(*hand, almanacDeg) : *hand - almanacDeg;
      if (std::fabs(difference) > handFigureToleranceDeg)
        check.handDifferences.push_back({name, *hand, almanacDeg});
    }
    figure = *hand;
    source = FigureSource::hand;
  };
  use(h.ghaDeg, p.figures.ghaDeg, p.sources.gha, "GHA", true);
  use(h.decDeg, p.figures.decDeg, p.sources.dec, "Dec", false);
  use(h.hpDeg, p.figures.horizontalParallaxDeg, p.sources.hp, "HP", false);
  use(h.sdDeg, p.figures.semiDiameterDeg, p.sources.sd, "SD", false);
}

Preparation prepare(const LoggedSight& s, const BodyLookup& lookup, PreparedFor purpose) {
  const auto refuse = [&](std::string column, std::string reason) {
    return Preparation{std::nullopt,
                       RefusedSight{s.line, s.body, std::move(column), std::move(reason), s}};
  };
  const bool timed = s.time.kind != TimeKind::none;
  BodyLookupResult found = lookup(s.body, s.timeSec);
  if (!found.figures && found.unknownName) return refuse("body", found.figures.reason());
  // The body's kind (its limbs, its parallax) holds at any time; its
  // figures only at the sight's own.
  BodyFigures kind;
  if (found.figures) {
    kind = *found.figures;
  } else if (const BodyLookupResult anyTime = lookup(s.body, 0.0); anyTime.figures) {
    kind = *anyTime.figures;
  } else {
    return refuse("time_utc", found.figures.reason());
  }
  const bool almanac = timed && static_cast<bool>(found.figures);
  if (const std::string missing = missingFigures(s, kind, almanac, purpose); !missing.empty())
    return refuse("time_utc", timed ? found.figures.reason() + "; the sight would need its " +
                                          missing + " written by hand"
                                    : "no time is logged, so the almanac cannot give the " +
                                          missing + ", expected the time or the " + missing +
                                          " written by hand");
  if (!s.hoDeg && s.sextant.limb != ship::Limb::centre && !kind.hasLimbs)
    return refuse("limb", "a limb is given for " + kind.name +
                              ", which shows no disc to the sextant, expected the limb left "
                              "empty or centre");
  // The Sun and the Moon are brought down by a limb; taken as the centre
  // for a limb forgotten, the sight would be a semi-diameter out.
  if (!s.hoDeg && kind.hasLimbs && !s.limbWritten)
    return refuse("limb", "no limb is given for the " + kind.name +
                              ", expected lower or upper (or centre, written out)");
  PreparedSight p;
  p.almanacGave = almanac;
  p.figures = almanac ? *found.figures : kind;
  if (!almanac) p.figures.ghaDeg = p.figures.decDeg = 0;
  if (!almanac) p.figures.semiDiameterDeg = p.figures.horizontalParallaxDeg = 0;
  takeHandFigures(s, p);
  p.corrections = preparedCorrections(s, p.figures);
  if (!p.corrections.reducible)
    return refuse("hs",
                  "the apparent altitude is below -1° after index error and dip, "
                  "expected a body above the horizon");
  return {std::move(p), std::nullopt};
}

}  // namespace

ship::CorrectionValues preparedCorrections(const LoggedSight& logged, const BodyFigures& figures) {
  if (!logged.hoDeg) return ship::correctAltitude(correctionInputs(logged, figures));
  ship::CorrectionValues ho;
  ho.hoDeg = *logged.hoDeg;
  ho.apparentAltitudeDeg = *logged.hoDeg;
  return ho;
}

void prepareSight(LoggedSight sight, const BodyLookup& lookup, PreparedFor purpose,
                  PreparedSights& into) {
  Preparation p = prepare(sight, lookup, purpose);
  if (p.used) {
    p.used->logged = std::move(sight);
    into.used.push_back_prepared(*p.used);
  } else {
    into.refused.push_back(std::move(*p.refused));
  }
}

PreparedSights prepareSights(std::vector<LoggedSight> sights, const BodyLookup& lookup,
                             PreparedFor purpose) {
  PreparedSights out;
  out.used.reserve(sights.size());  // most are used: no copy of them as the list grows
  for (LoggedSight& s : sights) prepareSight(std::move(s), lookup, purpose, out);
  return out;
}

std::optional<RefusedSight> refusalOf(const LoggedSight& sight, const BodyLookup& lookup,
                                      PreparedFor purpose) {
  return prepare(sight, lookup, purpose).refused;
}

}  // namespace tabrelix::fix

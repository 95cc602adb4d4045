#include "fix/almanac_lookup.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "almanac/bodies.h"
#include "cells/log_values.h"
#include "core/angles.h"

namespace tabrelix::fix {

namespace {

// The almanac is worked at whole ten minutes of UTC and a sight's figures
// are interpolated between the four nearest of those times (cubic Lagrange),
// as a navigator interpolates the printed hourly figures, only much finer:
// the figures then differ from the almanac's own at the sight's time by less
// than 0.0001' (the Moon, the fastest, included), and a log of thousands of
// sights costs a few dozen almanac evaluations a body.
constexpr double nodeSpacingSec = 600;

// The figures that are interpolated, at one node.
struct NodeFigures {
  double ghaDeg = 0, decDeg = 0, sdArcmin = 0, hpArcmin = 0;
  double shaDeg = 0;  // a star's
};

// The almanac with the figures of each body at the nodes already worked.
class InterpolatedAlmanac {
 public:
  InterpolatedAlmanac(const almanac::Almanac& almanac, double dut1Sec)
      : almanac_(almanac), dut1Sec_(dut1Sec) {}

  BodyLookupResult lookup(std::string_view name, almanac::UtcSeconds timeSec);

 private:
  const Result<NodeFigures>& node(const almanac::Body& body, long long index);
  // The sky at a time (UTC, seconds since 2000).
  Result<almanac::Sky> skyAt(almanac::UtcSeconds timeSec) const;
  // The almanac's own figures of a body in that sky.
  static Result<NodeFigures> figuresIn(const Result<almanac::Sky>& sky, const almanac::Body& body);

  const almanac::Almanac& almanac_;
  double dut1Sec_;
  std::map<long long, Result<almanac::Sky>>
      skies_;  // by node index: one Earth frame for all the bodies
  std::map<std::pair<int, long long>, Result<NodeFigures>> nodes_;  // (body key, node index)
  // The body of each distinct name in the log, found once (finding one folds
  // every spelling the almanac knows); a log of more distinct names than
  // kNamesKept (misspelt or hostile) has the others found each time.
  static constexpr std::size_t kNamesKept = 1024;
  std::optional<almanac::Body> bodyNamed(std::string_view name);
  std::map<std::string, std::optional<almanac::Body>, std::less<>> bodies_;
  // The nearest names cost a comparison with every spelling: the faults of a
  // log of a million misspelt names give them for the first few hundred (more
  // than a navigator is shown), the others without.
  int nearestNotesLeft_ = 256;
};

const Result<NodeFigures>& InterpolatedAlmanac::node(const almanac::Body& body, long long index) {
  const std::pair<int, long long> key{static_cast<int>(body.kind) * 1000 + body.number, index};
  auto it = nodes_.find(key);
  if (it != nodes_.end()) return it->second;
  auto sky = skies_.find(index);
  if (sky == skies_.end())
    sky = skies_.emplace(index, skyAt(static_cast<double>(index) * nodeSpacingSec)).first;
  return nodes_.emplace(key, figuresIn(sky->second, body)).first->second;
}

Result<almanac::Sky> InterpolatedAlmanac::skyAt(almanac::UtcSeconds timeSec) const {
  const auto instant = almanac::makeInstant(almanac::utcDateTimeAt(timeSec), dut1Sec_);
  if (!instant) return Failure{"the time is outside the almanac: " + instant.reason()};
  return almanac_.skyAt(*instant);
}

Result<NodeFigures> InterpolatedAlmanac::figuresIn(const Result<almanac::Sky>& sky,
                                                   const almanac::Body& body) {
  if (!sky) return Failure{sky.reason()};
  const auto found = sky->placeWithoutRates(body);
  if (!found) return Failure{"the almanac has no place for it: " + found.reason()};
  return NodeFigures{found->ghaDeg, found->decDeg, found->semiDiameterArcmin,
                     found->horizontalParallaxArcmin, found->shaDeg};
}

std::optional<almanac::Body> InterpolatedAlmanac::bodyNamed(std::string_view name) {
  if (const auto known = bodies_.find(name); known != bodies_.end()) return known->second;
  const auto body = almanac::findBody(name);
  if (bodies_.size() < kNamesKept) bodies_.emplace(std::string(name), body);
  return body;
}

BodyLookupResult InterpolatedAlmanac::lookup(std::string_view name, almanac::UtcSeconds timeSec) {
  const auto body = bodyNamed(name);
  if (!body) {
    const bool withNearest = nearestNotesLeft_ > 0;
    nearestNotesLeft_ -= withNearest ? 1 : 0;
    return {Failure{almanac::unknownBodyText(name, withNearest)}, true};
  }
  if (body->kind == almanac::BodyKind::aries)
    return {Failure{"Aries is a point of the sky, not a body, expected the Sun, the Moon, a planet "
                    "or a star"},
            true};
  const auto check = almanac::makeInstant(almanac::utcDateTimeAt(timeSec), dut1Sec_);
  if (!check) return {Failure{"the time is outside the almanac: " + check.reason()}};
  const long long k = static_cast<long long>(std::floor(timeSec / nodeSpacingSec));
  std::array<const Result<NodeFigures>*, 4> at{};
  bool nodesServe = true;
  for (int j = 0; j < 4; ++j) {
    at[static_cast<std::size_t>(j)] = &node(*body, k - 1 + j);
    nodesServe = nodesServe && at[static_cast<std::size_t>(j)]->ok();
  }
  double gha = 0, dec = 0, sd = 0, hp = 0, sha = 0;
  if (nodesServe) {
    // Cubic Lagrange weights for the nodes at x = -1, 0, 1, 2 (x in node spacings from node k).
    const double x = timeSec / nodeSpacingSec - static_cast<double>(k);
    const std::array<double, 4> w = {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                                     -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
    for (std::size_t j = 0; j < 4; ++j) {
      // The GHA unwrapped from the first node's, so that 359° and 1° are 2° apart.
      const double unwrapped =
          (*at[0])->ghaDeg + angleDifferenceDeg((*at[j])->ghaDeg, (*at[0])->ghaDeg);
      gha += w[j] * unwrapped;
      dec += w[j] * (*at[j])->decDeg;
      sd += w[j] * (*at[j])->sdArcmin;
      hp += w[j] * (*at[j])->hpArcmin;
      // A star's SHA moves by hundredths of a minute in a day, never across 0°.
      sha += w[j] * ((*at[0])->shaDeg + angleDifferenceDeg((*at[j])->shaDeg, (*at[0])->shaDeg));
    }
  } else {
    // Within the almanac's first or last half hour the nodes run off its
    // ends: the sight's own time is worked instead.
    const Result<NodeFigures> own = figuresIn(skyAt(timeSec), *body);
    if (!own) return {Failure{own.reason()}};
    gha = own->ghaDeg;
    dec = own->decDeg;
    sd = own->sdArcmin;
    hp = own->hpArcmin;
    sha = own->shaDeg;
  }
  gha = normalizedDeg(gha);
  BodyFigures f;
  f.name = std::string(almanac::bodyName(*body));
  f.ghaDeg = gha;
  f.decDeg = dec;
  f.semiDiameterDeg = sd / 60.0;
  f.horizontalParallaxDeg = hp / 60.0;
  f.isMoon = body->kind == almanac::BodyKind::moon;
  f.hasLimbs = body->kind == almanac::BodyKind::moon || body->kind == almanac::BodyKind::sun;
  f.hasParallax = body->kind != almanac::BodyKind::star;
  if (body->kind == almanac::BodyKind::star) f.shaDeg = normalizedDeg(sha);
  return {f, {}};
}

}  // namespace

BodyLookup almanacLookup(const almanac::Almanac& almanac, double dut1Sec) {
  auto interpolated = std::make_shared<InterpolatedAlmanac>(almanac, dut1Sec);
  return [interpolated](std::string_view name, almanac::UtcSeconds timeSec) {
    return interpolated->lookup(name, timeSec);
  };
}

}  // namespace tabrelix::fix

/*
 * Makes an open almanac answer lookups by body name and time. A lookup resolves the name, turns
 * the time into an almanac instant, asks for the place and converts it to degrees; the first step
 * that fails ends it with no figures and a fault text.
 */
#include "cli/fix/almanac_lookup.h"

#include "fix/log_values.h"

namespace tabrelix::cli::fix {

namespace {

// The fault for a name the almanac does not know, with the nearest names.
std::string unknownBody(std::string_view typed) {
  std::string fault = "'" + std::string(typed) +
                      "' is not a body of the almanac, expected the Sun, the Moon, a planet or a star";
  const auto nearest = almanac::nearestBodyNames(typed, 3);
  if (!nearest.empty()) {
    fault += " (nearest: ";
    for (std::size_t i = 0; i < nearest.size(); ++i) fault += (i ? ", " : "") + std::string(nearest[i]);
    fault += ")";
  }
  return fault;
}

// A UTC instant (seconds since 2000-01-01) as the almanac's date and time.
almanac::UtcDateTime utcOf(double timeSec) {
  const tabrelix::fix::CivilTime t = tabrelix::fix::civilTimeOf(timeSec);
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace

// The returned function holds the almanac by reference and the UT1 correction by value, so the
// almanac must outlive it and its copies.
BodyLookup almanacLookup(const almanac::Almanac& almanac, double dut1Sec) {
  return [&almanac, dut1Sec](std::string_view name, double timeSec) -> BodyLookupResult {
    const auto body = almanac::findBody(name);
    if (!body) return {std::nullopt, unknownBody(name)};
    // The almanac's names include Aries, so findBody can succeed on it; it is turned away before
    // the time is looked at.
    if (body->kind == almanac::BodyKind::aries)
      return {std::nullopt, "Aries is a point of the sky, not a body, expected the Sun, the Moon, a planet or a star"};
    const auto instant = almanac::makeInstant(utcOf(timeSec), dut1Sec);
    if (!instant.instant) return {std::nullopt, "the time is outside the almanac: " + instant.error};
    const auto found = almanac.place(*body, *instant.instant);
    if (!found.place) return {std::nullopt, "the almanac has no place for it: " + found.error};
    const almanac::BodyPlace& p = *found.place;
    BodyFigures f;
    // The almanac's own name for the body, not the spelling typed.
    f.name = std::string(almanac::bodyName(*body));
    f.ghaDeg = p.ghaDeg;
    f.decDeg = p.decDeg;
    // Arcminutes to degrees: 15.9 becomes 0.265.
    f.semiDiameterDeg = p.semiDiameterArcmin / 60.0;
    f.horizontalParallaxDeg = p.horizontalParallaxArcmin / 60.0;
    f.isMoon = body->kind == almanac::BodyKind::moon;
    f.hasLimbs = body->kind == almanac::BodyKind::moon || body->kind == almanac::BodyKind::sun;
    return {f, {}};
  };
}

}  // namespace tabrelix::cli::fix

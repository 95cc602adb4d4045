#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/result.h"

// What the fix needs to know of a body at an instant, from whatever almanac
// the command is given: the built-in one, or a fixed set of figures in a test.
namespace tabrelix::fix {

// (A field added here is a field fix/sight_list.cpp keeps and gives back.)
struct BodyFigures {
  std::string name;            // the almanac's name, e.g. "Sun", "Rigil Kent."
  double ghaDeg = 0;           // 0 to 360
  double decDeg = 0;           // N positive
  double semiDiameterDeg = 0;  // geocentric; 0 for a star
  double horizontalParallaxDeg = 0;
  bool isMoon = false;           // its semi-diameter is augmented
  bool hasLimbs = false;         // the Sun and the Moon are observed by a limb
  bool hasParallax = false;      // the Sun, the Moon and the planets: HP enters their correction
  std::optional<double> shaDeg;  // a star's sidereal hour angle, 0 to 360 (GHA Aries = GHA − SHA)
};

// The figures, or why not (e.g. "'Vgea' is not a body of the almanac,
// expected ... (did you mean Vega?)"), and whether the fault is the name
// itself, whatever the time, so that the log names the body's cell.
struct BodyLookupResult {
  Result<BodyFigures> figures;
  bool unknownName = false;
};

// The figures of the body named `body` at `timeSec` (UTC, seconds since
// 2000-01-01).
using BodyLookup =
    std::function<BodyLookupResult(std::string_view body, almanac::UtcSeconds timeSec)>;

}  // namespace tabrelix::fix

#pragma once

#include <optional>

#include "ship/altitude_corrections.h"

// The sextant altitude to preset for a body: the computed altitude with
// every correction that `tabrelix fix` applies undone, so that the body is
// in the field of view the moment the horizon is brought up to it.
// Pure: no I/O, no state. Degrees unless the name says minutes.
namespace tabrelix::ship {

// What the corrections need of the body itself.
struct BodyCorrectionFigures {
  double semiDiameterDeg = 0;        // 0 for a star or a planet taken as a point
  double horizontalParallaxDeg = 0;  // 0 for a star
  bool isMoon = false;               // its semi-diameter is augmented
  bool hasLimbs = false;             // the Sun and the Moon are brought down by a limb
};

// The Hs whose correction by ship::correctAltitude gives `hoDeg`: the fix's
// own corrections, inverted by iteration (each correction changes slowly
// with the altitude, so a few steps settle it to 1e-9 degrees). Empty when
// the body would stand below the lowest apparent altitude the fix reduces.
std::optional<double> presetHsDeg(double hoDeg, const SextantSetting& setting,
                                  const BodyCorrectionFigures& body);

}  // namespace tabrelix::ship

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "fix/least_squares_fix.h"
#include "ship/dead_reckoning.h"
#include "ship/local_frame.h"

// Lines of position as a navigator plots them by hand: each from its own
// assumed position, the intercept laid off along the azimuth and the line
// drawn across it there. Each line is laid into one frame on the sphere
// (local_frame.h) and the set crossed by the fix's least squares; the frame
// is laid again at the crossing until it stops moving, so that no flat
// sheet stretches from one AP to another. Pure: no I/O, no state.
namespace tabrelix::fix {

// One line as plotted: from `ap`, `interceptNm` along the great circle of
// `znDeg` (toward the body positive), the line across it there.
struct ApLine {
  ship::GeoPoint ap;
  double znDeg = 0;
  double interceptNm = 0;
};

// Where `line` lies in `frame`: its azimuth there and its distance from
// the frame's centre, toward the body positive, as the least squares takes
// it (the line through the intercept point, across the great circle of Zn).
SheetLine lineInFrame(const ApLine& line, const ship::LocalFrame& frame);

// The crossing of a set of plotted lines.
struct ApLinesFix {
  ship::GeoPoint position;         // the least-squares crossing
  std::vector<double> residualNm;  // from the crossing to each line, toward its body positive
  double widestCutDeg = 0;         // the widest angle at which two of the lines cut
};

// The crossing of `lines`, two or more, all weighted alike (a student's
// lines are all equally good): none when fewer than two, or when no two cut
// at parallelCutDeg or more.
std::optional<ApLinesFix> crossApLines(std::span<const ApLine> lines);

}  // namespace tabrelix::fix

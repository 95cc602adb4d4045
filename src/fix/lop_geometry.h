#pragma once

#include "fix/dead_reckoning.h"
#include "fix/running_fix.h"

// Where a line of position runs, for drawing it on a sheet or sending it to
// a chart plotter: the line at the common time, as a segment.
namespace tabrelix::fix {

struct LopSegment {
  GeoPoint from, to;   // the two ends
  GeoPoint foot;       // the point of the line nearest `near`
  GeoPoint intercept;  // the line's point nearest the AP: the AP moved by the intercept
                       // toward (or away from) the body
};

// The segment of `lop` (at the common time) centred on the point of the
// line nearest `near`, `halfLengthNm` each way along the line.
LopSegment lopSegment(const LineOfPosition& lop, const GeoPoint& near, double halfLengthNm);

}  // namespace tabrelix::fix

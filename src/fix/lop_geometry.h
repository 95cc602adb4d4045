#pragma once

#include "fix/running_fix.h"
#include "ship/dead_reckoning.h"

// Where a line of position runs, for drawing it on a sheet or sending it to
// a chart plotter: the line at the common time, as a segment.
namespace tabrelix::fix {

struct LopSegment {
  ship::GeoPoint from, to;   // the two ends
  ship::GeoPoint foot;       // the point of the line nearest `near`
  ship::GeoPoint intercept;  // the line's point nearest the AP: the AP moved by the intercept
                             // toward (or away from) the body
};

// The segment of `lop` (at the common time) centred on the point of the
// line nearest `near`, `halfLengthNm` each way along the line.
LopSegment lopSegment(const LineOfPosition& lop, const ship::GeoPoint& near, double halfLengthNm);

}  // namespace tabrelix::fix

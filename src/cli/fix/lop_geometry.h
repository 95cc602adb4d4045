#pragma once

#include "fix/dead_reckoning.h"
#include "fix/running_fix.h"

// Where a line of position runs, for drawing it on a sheet or sending it to
// a chart plotter: the line at the common time, as a segment.
namespace tabrelix::cli::fix {

struct LopSegment {
  tabrelix::fix::GeoPoint from, to;  // the two ends
  tabrelix::fix::GeoPoint foot;      // the point of the line nearest `near`
  tabrelix::fix::GeoPoint
      intercept;  // the AP moved by the intercept toward (or away from) the body
};

// The segment of `lop` (at the common time) centred on the point of the
// line nearest `near`, `halfLengthNm` each way along the line.
LopSegment lopSegment(const tabrelix::fix::LineOfPosition& lop, const tabrelix::fix::GeoPoint& near,
                      double halfLengthNm);

}  // namespace tabrelix::cli::fix

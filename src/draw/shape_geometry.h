#pragma once

// The geometry of what a drawing shows, read from its shapes: the segments
// a line, a polyline, an ellipse or a box is stroked along, the area a
// filled symbol covers, and whether a text's box meets them. The label
// placement and the tests that look for labels over lines use the same
// figures. Pure: no drawing library.
#include <array>
#include <optional>
#include <vector>

#include "draw/drawing.h"

namespace tabrelix::draw {

struct Segment {
  Point from{};
  Point to{};
};

// A convex quadrilateral, its corners in turn round it: the box of a text,
// turned as the text is.
struct Quad {
  std::array<Point, 4> corners{};
};

// The segments a shape is stroked along: one for a line, each leg of a
// polyline (the closing one too when closed), the four sides of a box, an
// ellipse as a polygon of `ellipseSides`; none for a text or a clip, nor for
// a shape drawn without a pen.
std::vector<Segment> strokesOf(const Shape& shape, int ellipseSides = 48);

// The area a shape hides under an opaque fill (a filled ellipse or a filled
// closed polyline) as a polygon; empty for any other shape, and for a
// translucent fill (a tint, which shows what lies under it).
std::vector<Point> filledAreaOf(const Shape& shape, int ellipseSides = 48);

// The part of a segment inside `area`; none when it lies outside.
std::optional<Segment> clippedTo(const Segment& segment, const Rect& area);

// The part of a polygon inside `area` (empty when none is).
std::vector<Point> clippedTo(const std::vector<Point>& polygon, const Rect& area);

// The quad grown by `marginPt` on every side.
Quad grown(const Quad& quad, double marginPt);

// A thin quad round a segment, `halfWidthPt` to either side of it and
// beyond each end: a stroke's footprint.
Quad quadAlong(const Segment& segment, double halfWidthPt);

// The quad's axis-aligned bounds.
Rect boundsOf(const Quad& quad);

bool segmentsCross(const Segment& a, const Segment& b);  // touching counts
bool quadMeetsSegment(const Quad& quad, const Segment& segment);
bool quadsOverlap(const Quad& a, const Quad& b);
bool quadMeetsArea(const Quad& quad, const std::vector<Point>& polygon);
bool quadInside(const Quad& quad, const Rect& area);

}  // namespace tabrelix::draw

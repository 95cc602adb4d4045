/*
 * Turns shapes into plain segments and point lists, then answers whether text boxes, strokes and
 * filled areas meet. An ellipse is handled as a polygon throughout, so the tests deal only with
 * straight edges. They rest on two helpers: cross, which tells the side of a line a point is on,
 * and insidePolygon. Two areas meet when a corner of one lies in the other or their outlines
 * cross, and quadsOverlap hands its second quad to quadMeetsArea as a polygon. Y grows down the
 * page, so a top is the smaller value. Nothing is kept between calls.
 */
#include "draw/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/constants.h"

namespace tabrelix::draw {

namespace {

// The ellipse as a polygon of `sides` corners on its outline.
std::vector<Point> ellipsePolygon(const Ellipse& e, int sides) {
  std::vector<Point> points;
  const double turn = e.rotationDeg * radiansPerDegree;
  // The corners lie on the curve and the sides cut just inside it: with 48 sides by at most about
  // 0.2% of the larger radius.
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * pi * i / sides;
    const double x = e.radiusXPt * std::cos(a), y = e.radiusYPt * std::sin(a);
    // x and y are measured along the ellipse's own axes, then turned about its centre. With radii
    // 10 and 5 turned 90 degrees, corner 0 is (10, 0) before the turn and lands 10 below the
    // centre.
    points.push_back({e.centre.xPt + x * std::cos(turn) - y * std::sin(turn),
                      e.centre.yPt + x * std::sin(turn) + y * std::cos(turn)});
  }
  return points;
}

// The segments joining the points in turn, the last to the first when closed.
std::vector<Segment> legsOf(const std::vector<Point>& points, bool closed) {
  std::vector<Segment> legs;
  for (std::size_t i = 1; i < points.size(); ++i) legs.push_back({points[i - 1], points[i]});
  // Two points closed would only retrace their single leg, and back() needs a point to exist; the
  // size test covers both.
  if (closed && points.size() > 2) legs.push_back({points.back(), points.front()});
  return legs;
}

// Twice the signed area of the triangle a, b, c (its sign tells the side
// of the line a b that c lies on).
double cross(const Point& a, const Point& b, const Point& c) {
  return (b.xPt - a.xPt) * (c.yPt - a.yPt) - (b.yPt - a.yPt) * (c.xPt - a.xPt);
}

// Compares with the segment's bounding box only, so it proves that p is on the segment only once
// cross has given 0 for the three points.
bool withinBounds(const Point& p, const Segment& s) {
  return std::min(s.from.xPt, s.to.xPt) <= p.xPt && p.xPt <= std::max(s.from.xPt, s.to.xPt) &&
         std::min(s.from.yPt, s.to.yPt) <= p.yPt && p.yPt <= std::max(s.from.yPt, s.to.yPt);
}

// True when `p` lies inside the polygon (even-odd rule).
bool insidePolygon(const Point& p, const std::vector<Point>& polygon) {
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point& a = polygon[i];
    const Point& b = polygon[j];
    // Counts the edges to the right of p at its height. One end is compared strictly and the other
    // not, so a corner level with p is not counted twice and a level edge is skipped, which also
    // keeps the divisor from being 0. In a square from 0 to 10, the point (5, 5) has only the
    // right edge beyond it: one flip, inside.
    if ((a.yPt > p.yPt) != (b.yPt > p.yPt) &&
        p.xPt < (b.xPt - a.xPt) * (p.yPt - a.yPt) / (b.yPt - a.yPt) + a.xPt)
      inside = !inside;
  }
  return inside;
}

std::vector<Point> cornersOf(const Quad& q) {
  return {q.corners.begin(), q.corners.end()};
}

}  // namespace

std::vector<Segment> strokesOf(const Shape& shape, int ellipseSides) {
  return std::visit(
      [&](const auto& s) -> std::vector<Segment> {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, Line>) {
          if (s.pen.widthPt > 0) return {{s.from, s.to}};
        } else if constexpr (std::is_same_v<S, Polyline>) {
          if (s.pen.widthPt > 0) return legsOf(s.points, s.closed);
        } else if constexpr (std::is_same_v<S, Ellipse>) {
          if (s.pen.widthPt > 0) return legsOf(ellipsePolygon(s, ellipseSides), true);
        } else if constexpr (std::is_same_v<S, Box>) {
          if (s.pen.widthPt > 0) {
            const Rect& a = s.area;
            return legsOf({{a.leftPt, a.topPt},
                           {a.leftPt + a.widthPt, a.topPt},
                           {a.leftPt + a.widthPt, a.topPt + a.heightPt},
                           {a.leftPt, a.topPt + a.heightPt}},
                          true);
          }
        }
        // Reached by the kinds not listed above and by a listed shape whose pen has no width.
        return {};
      },
      shape);
}

std::vector<Point> filledAreaOf(const Shape& shape, int ellipseSides) {
  if (const auto* e = std::get_if<Ellipse>(&shape); e && e->fill && e->fill->alpha >= 1)
    return ellipsePolygon(*e, ellipseSides);
  if (const auto* p = std::get_if<Polyline>(&shape);
      p && p->fill && p->fill->alpha >= 1 && p->closed)
    return p->points;
  return {};
}

// Narrows the stretch t0 to t1 of the segment, 0 being its start and 1 its end, by each side in
// turn. From (0, 5) to (20, 5) against an area spanning 5 to 15 across and 0 to 10 down, the left
// side raises t0 to 0.25 and the right lowers t1 to 0.75, leaving (5, 5) to (15, 5).
std::optional<Segment> clippedTo(const Segment& s, const Rect& area) {
  double t0 = 0, t1 = 1;
  const double dx = s.to.xPt - s.from.xPt, dy = s.to.yPt - s.from.yPt;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.from.xPt - area.leftPt, area.leftPt + area.widthPt - s.from.xPt,
                      s.from.yPt - area.topPt, area.topPt + area.heightPt - s.from.yPt};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // Parallel to this side: wholly outside it or not limited by it. A segment of no length
      // takes this path for all four sides, so it is never divided by 0.
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Equal values are kept, so a segment that only touches a corner of the area comes back with no
  // length.
  if (t0 > t1) return std::nullopt;
  return Segment{{s.from.xPt + t0 * dx, s.from.yPt + t0 * dy},
                 {s.from.xPt + t1 * dx, s.from.yPt + t1 * dy}};
}

std::vector<Point> clippedTo(const std::vector<Point>& polygon, const Rect& area) {
  // Against each side of the area in turn (Sutherland and Hodgman).
  std::vector<Point> out = polygon;
  const double edges[4] = {area.leftPt, area.leftPt + area.widthPt, area.topPt,
                           area.topPt + area.heightPt};
  for (int side = 0; side < 4 && !out.empty(); ++side) {
    // The sides run left, right, top, bottom; the even ones keep the larger values. This must
    // match the order of edges.
    const bool vertical = side < 2, keepAbove = side % 2 == 0;
    const auto value = [&](const Point& p) { return vertical ? p.xPt : p.yPt; };
    const auto inside = [&](const Point& p) {
      return keepAbove ? value(p) >= edges[side] : value(p) <= edges[side];
    };
    std::vector<Point> in;
    in.swap(out);
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Point& a = in[i];
      const Point& b = in[(i + 1) % in.size()];
      if (inside(a)) out.push_back(a);
      // One end in and one out means their values differ, so the division below is sound. With the
      // side at 10 and ends at 4 and 16, t is 0.5.
      if (inside(a) != inside(b)) {
        const double t = (edges[side] - value(a)) / (value(b) - value(a));
        out.push_back({a.xPt + t * (b.xPt - a.xPt), a.yPt + t * (b.yPt - a.yPt)});
      }
    }
  }
  return out;
}

Quad grown(const Quad& q, double marginPt) {
  // Unit vectors along the first side (u) and across it (v).
  const Point& a = q.corners[0];
  const Point& b = q.corners[1];
  const Point& d = q.corners[3];
  const double la = std::hypot(b.xPt - a.xPt, b.yPt - a.yPt);
  const double ux = la > 0 ? (b.xPt - a.xPt) / la : 1, uy = la > 0 ? (b.yPt - a.yPt) / la : 0;
  const double lc = std::hypot(d.xPt - a.xPt, d.yPt - a.yPt);
  // A side without length has no direction, so v becomes u turned a quarter. The box of an empty
  // text, a mere point, thus grows by a margin of 2 into an upright square of side 4.
  const double vx = lc > 0 ? (d.xPt - a.xPt) / lc : -uy, vy = lc > 0 ? (d.yPt - a.yPt) / lc : ux;
  const double m = marginPt;
  const auto moved = [&](const Point& p, double alongSign, double acrossSign) {
    return Point{p.xPt + m * (alongSign * ux + acrossSign * vx),
                 p.yPt + m * (alongSign * uy + acrossSign * vy)};
  };
  return {{moved(a, -1, -1), moved(b, 1, -1), moved(q.corners[2], 1, 1), moved(d, -1, 1)}};
}

// Lengthens the segment at both ends, then steps sideways. From (0, 0) to (10, 0) with half width
// 1, the quad runs from (-1, -1) to (11, 1). A segment of no length gives a square.
Quad quadAlong(const Segment& s, double halfWidthPt) {
  const double dx = s.to.xPt - s.from.xPt, dy = s.to.yPt - s.from.yPt;
  const double length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  const double h = halfWidthPt;
  const Point a{s.from.xPt - h * ux, s.from.yPt - h * uy}, b{s.to.xPt + h * ux, s.to.yPt + h * uy};
  return {{Point{a.xPt + h * uy, a.yPt - h * ux}, Point{b.xPt + h * uy, b.yPt - h * ux},
           Point{b.xPt - h * uy, b.yPt + h * ux}, Point{a.xPt - h * uy, a.yPt + h * ux}}};
}

Rect boundsOf(const Quad& q) {
  double left = q.corners[0].xPt, right = left, top = q.corners[0].yPt, bottom = top;
  for (const Point& p : q.corners) {
    left = std::min(left, p.xPt);
    right = std::max(right, p.xPt);
    top = std::min(top, p.yPt);
    bottom = std::max(bottom, p.yPt);
  }
  return {left, top, right - left, bottom - top};
}

bool segmentsCross(const Segment& a, const Segment& b) {
  const double d1 = cross(b.from, b.to, a.from), d2 = cross(b.from, b.to, a.to);
  const double d3 = cross(a.from, a.to, b.from), d4 = cross(a.from, a.to, b.to);
  // Each segment has its ends strictly on opposite sides of the other: a true crossing. Touching
  // ends and segments on one line give a 0 and are settled below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return (d1 == 0 && withinBounds(a.from, b)) || (d2 == 0 && withinBounds(a.to, b)) ||
         (d3 == 0 && withinBounds(b.from, a)) || (d4 == 0 && withinBounds(b.to, a));
}

bool quadMeetsSegment(const Quad& q, const Segment& s) {
  const std::vector<Point> corners = cornersOf(q);
  // Needed for a segment wholly within the quad, which crosses none of its sides.
  if (insidePolygon(s.from, corners) || insidePolygon(s.to, corners)) return true;
  for (const Segment& side : legsOf(corners, true))
    if (segmentsCross(side, s)) return true;
  return false;
}

bool quadsOverlap(const Quad& a, const Quad& b) {
  return quadMeetsArea(a, cornersOf(b));
}

bool quadMeetsArea(const Quad& q, const std::vector<Point>& polygon) {
  // Takes in the empty polygon that filledAreaOf returns for a shape that hides nothing, and
  // guards polygon[0] below.
  if (polygon.size() < 3) return false;
  const std::vector<Point> corners = cornersOf(q);
  // One corner of each is enough: if the outlines do not cross, the two are either apart or one
  // holds the other entirely, and then any corner of the inner one tells.
  if (insidePolygon(corners[0], polygon) || insidePolygon(polygon[0], corners)) return true;
  for (const Segment& side : legsOf(corners, true))
    for (const Segment& edge : legsOf(polygon, true))
      if (segmentsCross(side, edge)) return true;
  return false;
}

bool quadInside(const Quad& q, const Rect& area) {
  // The area is convex, so four corners within it put the whole quad within it; a corner on the
  // edge counts as inside.
  return std::all_of(q.corners.begin(), q.corners.end(), [&](const Point& p) {
    return p.xPt >= area.leftPt && p.xPt <= area.leftPt + area.widthPt && p.yPt >= area.topPt &&
           p.yPt <= area.topPt + area.heightPt;
  });
}

}  // namespace tabrelix::draw

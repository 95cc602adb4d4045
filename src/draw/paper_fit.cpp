/*
 * Fits a drawing to a paper size by one uniform scale and one shift shared by all its pages.
 * fittedToPaper works out that placing from the two sizes, then rewrites each shape and link area
 * through it; it shrinks where needed, never enlarges, and centres the result.
 */
#include "draw/paper_fit.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace tabrelix::draw {

namespace {

// The one scale and shift of every page.
struct Placing {
  double scale = 1, dx = 0, dy = 0;

  Point at(const Point& p) const { return {p.xPt * scale + dx, p.yPt * scale + dy}; }
  Rect area(const Rect& r) const {
    const Point corner = at({r.leftPt, r.topPt});
    return {corner.xPt, corner.yPt, r.widthPt * scale, r.heightPt * scale};
  }
  // Dashes shrink with the width, so a pattern keeps its look; a width of 0 stays 0 and still
  // draws no outline.
  Pen pen(Pen p) const {
    p.widthPt *= scale;
    for (double& d : p.dashPt) d *= scale;
    return p;
  }
};

// A shape scaled and moved.
Shape placed(const Shape& shape, const Placing& g) {
  return std::visit(
      [&](const auto& s) -> Shape {
        using S = std::decay_t<decltype(s)>;
        // The copy carries over what scaling leaves alone, such as fills, colours and rotations,
        // since a uniform scale keeps angles. A shape type without a branch below would pass
        // through unmoved.
        S out = s;
        if constexpr (std::is_same_v<S, Line>) {
          out.from = g.at(s.from);
          out.to = g.at(s.to);
          out.pen = g.pen(s.pen);
        } else if constexpr (std::is_same_v<S, Polyline>) {
          for (Point& p : out.points) p = g.at(p);
          out.pen = g.pen(s.pen);
        } else if constexpr (std::is_same_v<S, Ellipse>) {
          out.centre = g.at(s.centre);
          out.radiusXPt *= g.scale;
          out.radiusYPt *= g.scale;
          out.pen = g.pen(s.pen);
        } else if constexpr (std::is_same_v<S, Box>) {
          out.area = g.area(s.area);
          out.pen = g.pen(s.pen);
        } else if constexpr (std::is_same_v<S, Text>) {
          out.at = g.at(s.at);
          out.sizePt *= g.scale;
        } else if constexpr (std::is_same_v<S, Clip>) {
          // A Clip without an area stays so, and opens the whole new page.
          if (s.area) out.area = g.area(*s.area);
        }
        return out;
      },
      shape);
}

}  // namespace

PaperSize landscape(const PaperSize& paper) {
  return {std::max(paper.widthPt, paper.heightPt), std::min(paper.widthPt, paper.heightPt)};
}

Drawing fittedToPaper(Drawing drawing, const PaperSize& paper) {
  if (drawing.widthPt == paper.widthPt && drawing.heightPt == paper.heightPt) return drawing;
  Placing g;
  // The scale comes first because the shifts use it. A 1000 by 500 drawing on 800 by 600 paper
  // gets min(1, 0.8, 1.2) = 0.8, dx 0 and dy (600 - 400) / 2 = 100. Both drawing sides must be
  // above 0.
  g.scale = std::min({1.0, paper.widthPt / drawing.widthPt, paper.heightPt / drawing.heightPt});
  g.dx = (paper.widthPt - drawing.widthPt * g.scale) / 2;
  g.dy = (paper.heightPt - drawing.heightPt * g.scale) / 2;
  for (Page& page : drawing.pages) {
    for (Shape& shape : page.shapes) shape = placed(shape, g);
    for (Link& link : page.links) link.area = g.area(link.area);
  }
  drawing.widthPt = paper.widthPt;
  drawing.heightPt = paper.heightPt;
  return drawing;
}

}  // namespace tabrelix::draw

/*
 * Lists trial positions for a label, best first, and lets the placer pick among them. Both
 * candidate functions copy the given label and change only its position, anchor and rotation;
 * placeLabels then adds the chosen copy to the page. Page y grows downward, so higher means a
 * smaller y.
 */
#include "cli/fix/sheet_labels.h"

#include <cmath>

#include "core/constants.h"

namespace tabrelix::cli::fix {

namespace {

// How far a label's baseline stands from the line it names, and the height
// of its capitals, both as shares of its size.
constexpr double besideLine = 0.6, capitals = 0.75;

}  // namespace

std::vector<draw::Text> candidatesAround(const draw::Point& p, const draw::Text& label,
                                         double clearPt) {
  std::vector<draw::Text> out;
  const double s = label.sizePt;
  for (double r : {clearPt, clearPt + 5, clearPt + 12, clearPt + 22, clearPt + 36, clearPt + 52,
                   clearPt + 70, clearPt + 90}) {
    // About r / sqrt 2, which keeps the corners as far from the point as the other places: r = 10
    // gives 7 by 7, 9.9 away.
    const double c = r * 0.7;
    // Each y is a baseline: at the sides it drops 0.35 of the size to centre the capitals on the
    // point, and below by their full height, so that their tops keep the distance.
    const struct {
      double x, y;
      draw::Anchor anchor;
    } places[] = {
        {p.xPt + r, p.yPt + s * 0.35, draw::Anchor::left},
        {p.xPt + c, p.yPt - c, draw::Anchor::left},
        {p.xPt + c, p.yPt + c + s * capitals, draw::Anchor::left},
        {p.xPt - r, p.yPt + s * 0.35, draw::Anchor::right},
        {p.xPt - c, p.yPt - c, draw::Anchor::right},
        {p.xPt - c, p.yPt + c + s * capitals, draw::Anchor::right},
        {p.xPt, p.yPt - r, draw::Anchor::centre},
        {p.xPt, p.yPt + r + s * capitals, draw::Anchor::centre},
    };
    for (const auto& place : places) {
      draw::Text t = label;
      t.at = {place.x, place.y};
      t.anchor = place.anchor;
      t.rotationDeg = 0;
      out.push_back(t);
    }
  }
  return out;
}

std::vector<draw::Text> candidatesAlong(const draw::Point& from, const draw::Point& to,
                                        const draw::Point& near, const draw::Text& label,
                                        double startPt) {
  std::vector<draw::Text> out;
  const double length = std::hypot(to.xPt - from.xPt, to.yPt - from.yPt);
  // Equal ends give no direction to divide by; the negated test also turns away a NaN length.
  if (!(length > 0)) return out;
  double dx = (to.xPt - from.xPt) / length, dy = (to.yPt - from.yPt) / length;
  if (dx < 0 || (dx == 0 && dy > 0)) dx = -dx, dy = -dy;  // read left to right, or upward
  const double turn = std::atan2(dy, dx);
  const double upX = std::sin(turn), upY = -std::cos(turn);
  const double s = label.sizePt;
  // Distances along the line, from the first point in the direction of reading.
  const double fromAt = (from.xPt - near.xPt) * dx + (from.yPt - near.yPt) * dy;
  const double toAt = (to.xPt - near.xPt) * dx + (to.yPt - near.yPt) * dy;
  const double low = std::min(fromAt, toAt), high = std::max(fromAt, toAt);
  // The line's point nearest `near`.
  const double nx = from.xPt - fromAt * dx, ny = from.yPt - fromAt * dy;
  // At size 10 from startPt 0 the middle is tried at 0, 20, -20, 40, -40 and so on past the
  // farther end; d advances only if the size is above zero.
  for (double d = startPt; d <= std::max(std::fabs(low), std::fabs(high)) + s; d += 2 * s) {
    for (double along : {d, -d}) {
      if (along < low || along > high) continue;
      for (double side : {1.0, -1.0}) {
        // At size 10 the baseline stands 6 above the line or 13.5 below it, where the capitals'
        // tops are again 6 away.
        const double off = side > 0 ? besideLine * s : -(besideLine + capitals) * s;
        draw::Text t = label;
        t.at = {nx + along * dx + off * upX, ny + along * dy + off * upY};
        t.anchor = draw::Anchor::centre;
        t.rotationDeg = turn / radiansPerDegree;
        out.push_back(t);
      }
      // Minus zero is the same place, and would list both sides twice.
      if (d == 0) break;
    }
  }
  return out;
}

std::size_t placeLabels(draw::Page& page, draw::LabelPlacer& placer,
                        const std::vector<LabelRequest>& requests) {
  std::size_t missed = 0;
  for (const LabelRequest& r : requests) {
    const auto chosen = placer.place(r.candidates, r.within);
    if (chosen)
      page.add(r.candidates[*chosen]);
    else
      ++missed;
  }
  return missed;
}

}  // namespace tabrelix::cli::fix

/*
 * Works out places for text labels round a point or along a segment, and sets those that fit on a
 * page. The two candidate builders return one copy of the label for each place, best first;
 * placeLabels takes the first copy for which the placer gives a box and whose leader, if it needs
 * one, is clear. Whatever is set is handed to the placer, so earlier requests take room from later
 * ones and are not moved afterwards. Page y grows downward, and a text's position lies on its
 * baseline.
 */
#include "cli/fix/sheet_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"

namespace tabrelix::cli::fix {

namespace {

// How far a label's baseline stands from the line it names, and the height
// of its capitals, both as shares of its size.
constexpr double besideLine = 0.6, capitals = 0.75;

}  // namespace

std::vector<draw::Text> candidatesAround(const draw::Point& p, const draw::Text& label,
                                         double clearPt, double farthestPt) {
  // Each ring offers its eight places before the next wider one, and the order matters because
  // placeLabels stops at the first that fits.
  std::vector<draw::Text> out;
  const double s = label.sizePt;
  const auto add = [&](double x, double y, draw::Anchor anchor) {
    draw::Text t = label;
    t.at = {x, y};
    t.anchor = anchor;
    t.rotationDeg = 0;
    out.push_back(t);
  };
  for (double step : {0.0, 5.0, 12.0, 22.0, 36.0, 52.0, 70.0, 90.0, 115.0, 140.0}) {
    const double r = clearPt + step;
    // The rings only widen, so the first one past the limit ends the search; step 0 is exempt, so
    // the list is never empty.
    if (r > farthestPt && step > 0) break;
    // 0.7 is close to 1/√2, which keeps the corner places about r from the point.
    const double c = r * 0.7;
    // Lowering the baseline by 0.35 of the size brings the middle of the capitals level with the
    // point. Places below the point drop by the full capital height instead: at size 8 and c = 7
    // the baseline goes 7 + 6 = 13 down, so the capitals' tops stand 7 below.
    add(p.xPt + r, p.yPt + s * 0.35, draw::Anchor::left);
    add(p.xPt + c, p.yPt - c, draw::Anchor::left);
    add(p.xPt + c, p.yPt + c + s * capitals, draw::Anchor::left);
    add(p.xPt - r, p.yPt + s * 0.35, draw::Anchor::right);
    add(p.xPt - c, p.yPt - c, draw::Anchor::right);
    add(p.xPt - c, p.yPt + c + s * capitals, draw::Anchor::right);
    add(p.xPt, p.yPt - r, draw::Anchor::centre);
    add(p.xPt, p.yPt + r + s * capitals, draw::Anchor::centre);
    if (step < 22) continue;
    // Farther off, the directions between those too: more room to find.
    for (double deg = 22.5; deg < 360; deg += 45) {
      const double x = std::sin(deg * radiansPerDegree), y = -std::cos(deg * radiansPerDegree);
      add(p.xPt + r * x, p.yPt + r * y + (y > 0 ? s * capitals : 0) + s * 0.35 * (1 - std::fabs(y)),
          x > 0 ? draw::Anchor::left : draw::Anchor::right);
    }
  }
  return out;
}

std::vector<draw::Text> candidatesAlong(const draw::Point& from, const draw::Point& to,
                                        const draw::Point& near, const draw::Text& label,
                                        double startPt) {
  std::vector<draw::Text> out;
  const double length = std::hypot(to.xPt - from.xPt, to.yPt - from.yPt);
  // Without a length there is no direction to divide out, so the caller gets an empty list.
  if (!(length > 0)) return out;
  double dx = (to.xPt - from.xPt) / length, dy = (to.yPt - from.yPt) / length;
  if (dx < 0 || (dx == 0 && dy > 0)) dx = -dx, dy = -dy;  // read left to right, or upward
  const double turn = std::atan2(dy, dx);
  // The unit vector square to the reading direction, towards the tops of the letters: (0, -1) for
  // a level line.
  const double upX = std::sin(turn), upY = -std::cos(turn);
  const double s = label.sizePt;
  // Distances along the line, from the first point in the direction of reading.
  const double fromAt = (from.xPt - near.xPt) * dx + (from.yPt - near.yPt) * dy;
  // Both distances count from the foot of the perpendicular from `near`; they share a sign when
  // that foot lies beyond an end of the segment.
  const double toAt = (to.xPt - near.xPt) * dx + (to.yPt - near.yPt) * dy;
  const double low = std::min(fromAt, toAt), high = std::max(fromAt, toAt);
  // The line's point nearest `near`.
  const double nx = from.xPt - fromAt * dx, ny = from.yPt - fromAt * dy;
  // With s = 7, startPt = 0 and a segment from -20 to 50, d runs 0, 14, 28, 42, 56; -28 and beyond
  // fall off the low end and are skipped, as is 56 at the high end.
  for (double d = startPt; d <= std::max(std::fabs(low), std::fabs(high)) + s; d += 2 * s) {
    for (double along : {d, -d}) {
      if (along < low || along > high) continue;
      for (double side : {1.0, -1.0}) {
        // Below the line the baseline must also clear the letters' own height: at size 10 it
        // stands 6 above the line or 13.5 below, leaving 6 pt between line and capitals either
        // way.
        const double off = side > 0 ? besideLine * s : -(besideLine + capitals) * s;
        draw::Text t = label;
        t.at = {nx + along * dx + off * upX, ny + along * dy + off * upY};
        t.anchor = draw::Anchor::centre;
        t.rotationDeg = turn / radiansPerDegree;
        out.push_back(t);
      }
      // At d = 0 the second direction would repeat the same two places.
      if (d == 0) break;
    }
  }
  return out;
}

draw::Point nearestPointOf(const draw::Quad& box, const draw::Point& p) {
  const auto& c = box.corners;
  // Inside when on the same side of every edge.
  int sides = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const draw::Point &a = c[i], &b = c[(i + 1) % 4];
    const double cross = (b.xPt - a.xPt) * (p.yPt - a.yPt) - (b.yPt - a.yPt) * (p.xPt - a.xPt);
    sides += cross > 0 ? 1 : cross < 0 ? -1 : 0;
  }
  // Four equal signs mean inside, whichever way round the corners run. A point on an edge gives a
  // zero and goes on to the edge search, which finds it at distance 0.
  if (sides == 4 || sides == -4) return p;
  draw::Point best = c[0];
  double bestSq = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < 4; ++i) {
    const draw::Point &a = c[i], &b = c[(i + 1) % 4];
    const double dx = b.xPt - a.xPt, dy = b.yPt - a.yPt, lengthSq = dx * dx + dy * dy;
    const double t =
        lengthSq > 0
            ? std::clamp(((p.xPt - a.xPt) * dx + (p.yPt - a.yPt) * dy) / lengthSq, 0.0, 1.0)
            : 0.0;
    const draw::Point q{a.xPt + t * dx, a.yPt + t * dy};
    const double dSq = (q.xPt - p.xPt) * (q.xPt - p.xPt) + (q.yPt - p.yPt) * (q.yPt - p.yPt);
    if (dSq < bestSq) bestSq = dSq, best = q;
  }
  return best;
}

namespace {

// The leader from `r`'s mark to a label's box, when the box stands farther
// off than the request's nearPt; it stops a point short of the box.
std::optional<draw::Segment> leaderFor(const LabelRequest& r, const draw::Quad& box) {
  if (!r.mark) return std::nullopt;
  const draw::Point end = nearestPointOf(box, *r.mark);
  const double dx = end.xPt - r.mark->xPt, dy = end.yPt - r.mark->yPt;
  const double length = std::hypot(dx, dy);
  // The leader loses markClearPt at the mark and 1 pt at the box, so a shorter distance would
  // leave nothing or turn it round. With markClearPt = 4 and the box 20 away, 15 pt are drawn.
  if (length <= r.nearPt || length <= r.markClearPt + 1) return std::nullopt;
  const double ux = dx / length, uy = dy / length;
  return draw::Segment{{r.mark->xPt + r.markClearPt * ux, r.mark->yPt + r.markClearPt * uy},
                       {end.xPt - ux, end.yPt - uy}};
}

}  // namespace

std::size_t placeLabels(draw::Page& page, draw::LabelPlacer& placer,
                        const std::vector<LabelRequest>& requests) {
  std::size_t missed = 0;
  std::vector<draw::Segment> leaders;
  for (const LabelRequest& r : requests) {
    bool placed = false;
    for (const draw::Text& candidate : r.candidates) {
      const std::optional<draw::Quad> box = placer.fits(candidate, r.within);
      if (!box) continue;
      const std::optional<draw::Segment> leader = leaderFor(r, *box);
      // A blocked leader rejects only this place, and the search goes on to the next. The test
      // comes before the label's own box is given to the placer.
      if (leader && (!placer.clearOfBoxesAndSymbols(*leader) ||
                     std::any_of(leaders.begin(), leaders.end(), [&](const draw::Segment& l) {
                       return draw::segmentsCross(l, *leader);
                     })))
        continue;
      placer.avoid(*box);
      page.add(candidate);
      if (leader) {
        // Dotted, so that it is never taken for an azimuth or a line.
        page.add(draw::Line{leader->from, leader->to, {0.5, candidate.colour, {0.8, 1.6}}});
        placer.avoid(*leader);
        // Kept apart from the placer's own record, because later leaders are tested for crossings
        // against this list.
        leaders.push_back(*leader);
      }
      placed = true;
      break;
    }
    if (!placed && r.required) ++missed;
  }
  return missed;
}

}  // namespace tabrelix::cli::fix

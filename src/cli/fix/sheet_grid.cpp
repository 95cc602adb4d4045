#include "cli/fix/sheet_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "core/angle_text.h"
#include "core/angles.h"
#include "core/constants.h"

namespace tabrelix::cli::fix {

namespace {

using draw::Point;

constexpr double right = sheetLeftPt + sheetSizePt, bottom = sheetTopPt + sheetSizePt;
constexpr draw::Colour roseColour{0.55, 0.2, 0.45, 1};
constexpr draw::Rect wholePage{0, 0, sheetPageWidthPt, sheetPageHeightPt};

// Minutes of arc between grid lines for a span (minutes) shown.
double gridStepMin(double spanMin) {
  for (double step : {0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0})
    if (spanMin / step <= 8) return step;
  return 1200.0;
}

// The finest division of `gridStepMin` whose ticks stand at least 3.5 pt
// apart when a minute is `pointsPerMin` long.
double tickStepMin(double gridStep, double pointsPerMin) {
  for (double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0}) {
    const double parts = gridStep / step;
    if (std::fabs(parts - std::round(parts)) < 1e-9 && step * pointsPerMin >= 3.5) return step;
  }
  return gridStep;
}

// The sheet's grid steps: latitude, and longitude (none where the meridians
// fan out near a pole, more than eight across the sheet).
struct GridSteps {
  double latMin;
  std::optional<double> lonMin;
};

GridSteps gridStepsOf(const SheetFrame& f) {
  const double halfNm = f.halfSideNm();
  const double cosLat = std::cos(toRadians(f.centre.latDeg));
  GridSteps steps{gridStepMin(2 * halfNm), std::nullopt};
  if (!(cosLat > 0)) return steps;
  const double lonHalfMin = halfNm / cosLat;
  const double lonStep = gridStepMin(2 * lonHalfMin);
  if (2 * lonHalfMin / lonStep <= 8) steps.lonMin = lonStep;
  return steps;
}

// Where the curve through `points` first crosses the vertical x = `at`
// (or, `vertical` false, the horizontal y = `at`) within the sheet; none
// when it does not.
std::optional<Point> crossingOf(const std::vector<Point>& points, double at, bool vertical) {
  const auto along = [&](const Point& p) { return vertical ? p.xPt : p.yPt; };
  const auto across = [&](const Point& p) { return vertical ? p.yPt : p.xPt; };
  const double low = vertical ? sheetTopPt : sheetLeftPt;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double a = along(points[i - 1]) - at, b = along(points[i]) - at;
    if ((a < 0) == (b < 0) || a == b) continue;
    const double t = a / (a - b);
    const double x = across(points[i - 1]) + t * (across(points[i]) - across(points[i - 1]));
    if (x < low || x > low + sheetSizePt) continue;
    return vertical ? Point{at, x} : Point{x, at};
  }
  return std::nullopt;
}

bool onSheet(const Point& p) {
  return p.xPt >= sheetLeftPt && p.xPt <= right && p.yPt >= sheetTopPt && p.yPt <= bottom;
}

// A grid label at one place only.
LabelRequest fixedLabel(const draw::Text& text, const draw::Rect& within) {
  return {{text}, within};
}

// The longitude `lonDeg` as a number of minutes near the centre's own
// (across the date line it runs on past 180°).
double unwrappedLonMin(double lonDeg, double centreLonDeg) {
  return (centreLonDeg + normalizedSignedDeg(lonDeg - centreLonDeg)) * 60;
}

}  // namespace

// The grid of latitude and longitude lines, each drawn as the curve it is in
// the sheet's frame (straight to the eye at middle latitudes, circles round
// a pole near one). Latitudes stop at the poles; meridians are drawn only
// where at most eight of them cross the sheet (within some NM of a pole
// they fan out, and the sheet shows the parallels alone). A label stands
// where its line leaves the sheet on the right (a parallel) or at the foot
// (a meridian); a parallel that circles a pole inside the sheet is labelled
// at its eastern side.
void drawGrid(draw::Page& page, std::vector<LabelRequest>& labels, const SheetFrame& f) {
  const double halfNm = f.halfSideNm();
  const GridSteps steps = gridStepsOf(f);
  const draw::Pen pen{0.5, sheetGridColour, {}};
  const double centreLatMin = f.centre.latDeg * 60, centreLonMin = f.centre.lonDeg * 60;
  const double cornerNm = halfNm * std::numbers::sqrt2;
  const double nearestPoleNm = (90 - std::fabs(f.centre.latDeg)) * 60;
  // The longitudes the sheet spans either side of its centre: all of them
  // round a pole, else those of a cap round the centre that holds the
  // sheet's corners (sin of the span = sin of its radius / sin of the
  // centre's polar distance).
  constexpr double radiansPerNm = radiansPerDegree / 60;
  const double spanDeg =
      cornerNm >= nearestPoleNm
          ? 180.0
          : std::min(180.0, 1.05 * toDegrees(std::asin(std::sin(cornerNm * radiansPerNm) /
                                                       std::sin(nearestPoleNm * radiansPerNm))));
  constexpr int samples = 240;
  for (double m = std::ceil((centreLatMin - halfNm) / steps.latMin) * steps.latMin;
       m <= centreLatMin + halfNm; m += steps.latMin) {
    if (std::fabs(m) >= 90 * 60) continue;
    std::vector<Point> points;
    for (int i = 0; i <= samples; ++i)
      points.push_back(f.toPage({m / 60, f.centre.lonDeg - spanDeg + 2 * spanDeg * i / samples}));
    page.add(draw::Polyline{points, false, pen, {}});
    if (const std::optional<Point> at = crossingOf(points, right, true)) {
      labels.push_back(
          fixedLabel(draw::Text{{right + 4, at->yPt + 3}, latitudeText(m / 60), 7}, wholePage));
      continue;
    }
    Point east{-1e9, 0};
    for (const Point& p : points)
      if (onSheet(p) && p.xPt > east.xPt) east = p;
    if (!onSheet(east)) continue;
    labels.push_back(
        {candidatesAround(east, draw::Text{{}, latitudeText(m / 60), 7}, 3), sheetArea});
  }
  if (!steps.lonMin) return;
  const double lonStep = *steps.lonMin;
  const double lonHalfMin = halfNm / std::cos(toRadians(f.centre.latDeg));
  const double latLow = std::max(-90.0, f.centre.latDeg - 1.5 * halfNm / 60);
  const double latHigh = std::min(90.0, f.centre.latDeg + 1.5 * halfNm / 60);
  for (double m = std::ceil((centreLonMin - lonHalfMin) / lonStep) * lonStep;
       m <= centreLonMin + lonHalfMin; m += lonStep) {
    std::vector<Point> points;
    for (int i = 0; i <= samples; ++i)
      points.push_back(f.toPage({latHigh - (latHigh - latLow) * i / samples, m / 60}));
    const std::optional<Point> foot = crossingOf(points, bottom, false);
    if (!foot) continue;
    page.add(draw::Polyline{points, false, pen, {}});
    labels.push_back(fixedLabel(
        draw::Text{{foot->xPt, bottom + 12}, longitudeText(m / 60), 7, draw::Anchor::centre},
        wholePage));
  }
}

void drawBorderTicks(draw::Page& page, const SheetFrame& f) {
  const GridSteps steps = gridStepsOf(f);
  const draw::Pen pen{0.5, draw::black, {}};
  constexpr int samples = 1500;
  // One side: from `start` to `end`, ticks pointing `inward`, at each
  // division of `valueAt` (minutes) by `tick` in a grid of `grid`.
  const auto side = [&](Point start, Point end, Point inward, double grid, double tick,
                        const auto& valueAt) {
    double previous = valueAt(start);
    Point previousAt = start;
    for (int i = 1; i <= samples; ++i) {
      const double t = static_cast<double>(i) / samples;
      const Point at{start.xPt + t * (end.xPt - start.xPt), start.yPt + t * (end.yPt - start.yPt)};
      const double value = valueAt(at);
      const double a = std::floor(previous / tick), b = std::floor(value / tick);
      // A jump of more than a few divisions is a pole or the far side of the
      // Earth between two samples, not a run of ticks.
      if (a != b && std::fabs(a - b) < 4) {
        const double k = std::max(a, b);
        const double share = (k * tick - previous) / (value - previous);
        const Point p{previousAt.xPt + share * (at.xPt - previousAt.xPt),
                      previousAt.yPt + share * (at.yPt - previousAt.yPt)};
        const auto multiple = [&](double of) {
          const double n = k * tick / of;
          return std::fabs(n - std::round(n)) < 1e-6;
        };
        const double length = multiple(grid) ? 7 : multiple(5 * tick) ? 5 : 3;
        page.add(draw::Line{p, {p.xPt + length * inward.xPt, p.yPt + length * inward.yPt}, pen});
      }
      previous = value;
      previousAt = at;
    }
  };
  const double latTick = tickStepMin(steps.latMin, f.pointsPerNm);
  const auto latAt = [&](Point p) { return f.fromPage(p).latDeg * 60; };
  side({sheetLeftPt, sheetTopPt}, {sheetLeftPt, bottom}, {1, 0}, steps.latMin, latTick, latAt);
  side({right, sheetTopPt}, {right, bottom}, {-1, 0}, steps.latMin, latTick, latAt);
  if (!steps.lonMin) return;
  const double lonTick =
      tickStepMin(*steps.lonMin, f.pointsPerNm * std::cos(toRadians(f.centre.latDeg)));
  const auto lonAt = [&](Point p) {
    return unwrappedLonMin(f.fromPage(p).lonDeg, f.centre.lonDeg);
  };
  side({sheetLeftPt, sheetTopPt}, {right, sheetTopPt}, {0, 1}, *steps.lonMin, lonTick, lonAt);
  side({sheetLeftPt, bottom}, {right, bottom}, {0, -1}, *steps.lonMin, lonTick, lonAt);
}

void drawCompassRose(draw::Page& page, std::vector<LabelRequest>& labels) {
  const Point c = sheetCentre;
  const double r = compassRoseRadiusPt;
  page.add(draw::Ellipse{c, r, r, 0, {0.6, roseColour, {}}, {}});
  for (int deg = 0; deg < 360; ++deg) {
    const double length = deg % 10 == 0 ? 8 : deg % 5 == 0 ? 5 : 2.5;
    const double a = toRadians(deg), x = std::sin(a), y = -std::cos(a);
    page.add(draw::Line{{c.xPt + r * x, c.yPt + r * y},
                        {c.xPt + (r - length) * x, c.yPt + (r - length) * y},
                        {deg % 10 == 0 ? 0.6 : 0.4, roseColour, {}}});
    if (deg % 10 != 0) continue;
    char name[8];
    std::snprintf(name, sizeof name, "%03d", deg);
    draw::Text label{{}, name, 6, draw::Anchor::centre, draw::Weight::regular, 0, roseColour};
    std::vector<draw::Text> places;
    // Its middle as far from the ring as its box needs to clear the ring
    // outside, or the ticks inside.
    const double reach = 3.5 + 5.4 * std::fabs(x) + 2.2 * std::fabs(y);
    for (double at : {r + reach, r - 8 - reach}) {
      label.at = {c.xPt + at * x, c.yPt + at * y + 2.2};
      places.push_back(label);
    }
    labels.push_back({places, sheetArea});
  }
}

}  // namespace tabrelix::cli::fix

#include "cli/fix/plotting_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "cli/fix/fix_text.h"
#include "cli/printable_text.h"
#include "core/angles.h"
#include "fix/local_frame.h"
#include "fix/log_values.h"
#include "fix/lop_geometry.h"

namespace tabrelix::cli::fix {

namespace {

using draw::Point;
using tabrelix::fix::FixOutcome;
using tabrelix::fix::GeoPoint;

constexpr double pageWidthPt = 842, pageHeightPt = 595;  // A4 landscape
constexpr double sheetLeftPt = 40, sheetTopPt = 50, sheetSizePt = 500;
constexpr draw::Colour lopColour{0.0, 0.25, 0.7, 1}, fixColour{0.8, 0.1, 0.1, 1},
    gridColour{0.75, 0.75, 0.75, 1}, apColour{0.3, 0.3, 0.3, 1}, blunderColour{0.9, 0.5, 0.0, 1};

// The sheet's frame: NM north and east of `centre`, on the sphere (so that
// near a pole too the lines meet at the fix as they do on the Earth), to
// page points.
struct SheetFrame {
  GeoPoint centre;
  double pointsPerNm = 1;
  tabrelix::fix::LocalFrame local{centre};
  Point toPage(const GeoPoint& p) const {
    const auto o = local.offsetOf(p);
    return {sheetLeftPt + sheetSizePt / 2 + o.eastNm * pointsPerNm,
            sheetTopPt + sheetSizePt / 2 - o.northNm * pointsPerNm};
  }
};

// A step of 1, 2 or 5 times a power of ten, near `rough` and not below it.
double niceStep(double rough) {
  const double p = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= rough) return m * p;
  return 10 * p;
}

// Minutes of arc between grid lines for a span (minutes) shown.
double gridStepMin(double spanMin) {
  for (double step : {0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0})
    if (spanMin / step <= 8) return step;
  return 1200.0;
}

// The centre and half-width (NM) that hold every point of the plot.
SheetFrame frameFor(const FixRun& run) {
  const auto& r = run.result;
  GeoPoint centre = tabrelix::fix::hasPosition(r.outcome) ? r.position : r.drAtFixTime;
  double half = 5;  // NM
  const tabrelix::fix::LocalFrame local(centre);
  const auto include = [&](const GeoPoint& p) {
    const auto o = local.offsetOf(p);
    half = std::max({half, std::fabs(o.northNm), std::fabs(o.eastNm)});
  };
  include(r.drAtFixTime);
  for (const auto& lop : r.lines)
    if (!lop.leftOut) include(lop.apAtFixTime);  // a line left out may lie a thousand miles off
  if (r.outcome == FixOutcome::fix) half = std::max(half, r.ellipse.semiMajorNm);
  half = std::min(half * 1.2, 600.0);
  return {centre, sheetSizePt / 2 / half, tabrelix::fix::LocalFrame(centre)};
}

// Where the curve through `points` first crosses the vertical x = `xPt`
// (or, `vertical` false, the horizontal y = `xPt`) within the sheet; none
// when it does not.
std::optional<Point> crossingOf(const std::vector<Point>& points, double xPt, bool vertical) {
  const auto along = [&](const Point& p) { return vertical ? p.xPt : p.yPt; };
  const auto across = [&](const Point& p) { return vertical ? p.yPt : p.xPt; };
  const double low = vertical ? sheetTopPt : sheetLeftPt;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double a = along(points[i - 1]) - xPt, b = along(points[i]) - xPt;
    if ((a < 0) == (b < 0) || a == b) continue;
    const double t = a / (a - b);
    const double at = across(points[i - 1]) + t * (across(points[i]) - across(points[i - 1]));
    if (at < low || at > low + sheetSizePt) continue;
    return vertical ? Point{xPt, at} : Point{at, xPt};
  }
  return std::nullopt;
}

// The grid of latitude and longitude lines, with their labels, each drawn as
// the curve it is in the sheet's frame (straight to the eye at middle
// latitudes, circles round a pole near one). Latitudes stop at the poles;
// meridians are drawn only where at most eight of them cross the sheet
// (within some NM of a pole they fan out, and the sheet shows the parallels
// alone). A label stands where its line leaves the sheet on the right (a
// parallel) or at the foot (a meridian); a parallel that circles a pole
// inside the sheet is labelled at its eastern side.
void drawGrid(draw::Page& page, const SheetFrame& f) {
  const double halfNm = sheetSizePt / 2 / f.pointsPerNm;
  const double latStep = gridStepMin(2 * halfNm);
  const draw::Pen pen{0.5, gridColour, {}};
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
  const double right = sheetLeftPt + sheetSizePt, bottom = sheetTopPt + sheetSizePt;
  for (double m = std::ceil((centreLatMin - halfNm) / latStep) * latStep;
       m <= centreLatMin + halfNm; m += latStep) {
    if (std::fabs(m) >= 90 * 60) continue;
    std::vector<Point> points;
    for (int i = 0; i <= samples; ++i)
      points.push_back(f.toPage({m / 60, f.centre.lonDeg - spanDeg + 2 * spanDeg * i / samples}));
    page.add(draw::Polyline{points, false, pen, {}});
    std::optional<Point> at = crossingOf(points, right, true);
    if (!at) {
      const auto east = std::max_element(points.begin(), points.end(), [&](Point a, Point b) {
        return (a.xPt <= right && a.yPt >= sheetTopPt && a.yPt <= bottom ? a.xPt : -1e9) <
               (b.xPt <= right && b.yPt >= sheetTopPt && b.yPt <= bottom ? b.xPt : -1e9);
      });
      if (east->xPt < sheetLeftPt || east->xPt > right || east->yPt < sheetTopPt ||
          east->yPt > bottom)
        continue;
      page.add(draw::Text{{east->xPt + 3, east->yPt + 3}, latitudeText(m / 60), 7});
      continue;
    }
    page.add(draw::Text{{right + 4, at->yPt + 3}, latitudeText(m / 60), 7});
  }
  const double cosLat = std::cos(toRadians(f.centre.latDeg));
  const double lonHalfMin = halfNm / cosLat;
  const double lonStep = gridStepMin(2 * lonHalfMin);
  if (!(cosLat > 0) || 2 * lonHalfMin / lonStep > 8) return;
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
    page.add(draw::Text{{foot->xPt, bottom + 12}, longitudeText(m / 60), 7, draw::Anchor::centre});
  }
}

// The scale bar in NM and the north arrow, beside the sheet.
void drawScaleAndNorth(draw::Page& page, const SheetFrame& f) {
  const double nm = niceStep(sheetSizePt / 5 / f.pointsPerNm);
  const double x = sheetLeftPt + sheetSizePt + 70, y = sheetTopPt + sheetSizePt - 20;
  const double length = nm * f.pointsPerNm;
  page.add(draw::Line{{x, y}, {x + length, y}, {1.5, draw::black, {}}});
  for (double tick : {x, x + length})
    page.add(draw::Line{{tick, y - 4}, {tick, y + 4}, {1, draw::black, {}}});
  page.add(draw::Text{
      {x + length / 2, y - 8}, fixed(nm, nm < 1 ? 1 : 0) + " NM", 8, draw::Anchor::centre});
  const double ax = sheetLeftPt + sheetSizePt + 90, ay = sheetTopPt + 30;
  page.add(draw::Line{{ax, ay + 30}, {ax, ay}, {1.5, draw::black, {}}});
  page.add(draw::Polyline{
      {{ax - 5, ay + 9}, {ax, ay}, {ax + 5, ay + 9}}, false, {1.5, draw::black, {}}, {}});
  page.add(draw::Text{{ax, ay - 6}, "N", 10, draw::Anchor::centre, draw::Weight::bold});
}

// Each line of position, its AP, azimuth and label.
void drawLines(draw::Page& page, const SheetFrame& f, const FixRun& run) {
  const auto& r = run.result;
  const double halfNm = sheetSizePt / f.pointsPerNm;  // long enough to cross the sheet
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const auto& lop = r.lines[i];
    if (lop.leftOut) continue;
    const tabrelix::fix::LopSegment seg = tabrelix::fix::lopSegment(lop, f.centre, halfNm);
    const draw::Colour colour = lop.blunder ? blunderColour : lopColour;
    const Point ap = f.toPage(lop.apAtFixTime), ip = f.toPage(seg.intercept);
    page.add(draw::Line{ap, ip, {0.6, apColour, {3, 2}}});
    page.add(draw::Line{{ap.xPt - 3, ap.yPt}, {ap.xPt + 3, ap.yPt}, {0.8, apColour, {}}});
    page.add(draw::Line{{ap.xPt, ap.yPt - 3}, {ap.xPt, ap.yPt + 3}, {0.8, apColour, {}}});
    page.add(draw::Text{
        {ap.xPt + 4, ap.yPt + 9}, "AP", 6, draw::Anchor::left, draw::Weight::regular, 0, apColour});
    page.add(draw::Line{f.toPage(seg.from), f.toPage(seg.to), {1.2, colour, {}}});
    // The label stands on the line, a little way from the fix, along its direction.
    const Point foot = f.toPage(seg.foot);
    const double lineBearing = lop.znDeg + 90;
    const double b = toRadians(lineBearing);
    const double off = 60 + 14.0 * static_cast<double>(i % 4);
    const Point label{foot.xPt + off * std::sin(b), foot.yPt - off * std::cos(b)};
    double rotation = lineBearing - 90;
    while (rotation > 90) rotation -= 180;
    while (rotation < -90) rotation += 180;
    const auto& s = run.sights.used[i];
    page.add(draw::Text{{label.xPt, label.yPt - 2},
                        s.figures.name + " " +
                            almanac::formatUtcText(s.logged.timeSec).substr(11, 5) +
                            (lop.blunder ? " (blunder?)" : ""),
                        7,
                        draw::Anchor::centre,
                        draw::Weight::regular,
                        rotation,
                        colour});
  }
}

// The DR, the fix and its ellipse.
void drawPositions(draw::Page& page, const SheetFrame& f, const FixRun& run) {
  const auto& r = run.result;
  const Point dr = f.toPage(r.drAtFixTime);
  page.add(draw::Ellipse{dr, 3, 3, 0, {1, draw::black, {}}, {}});
  page.add(draw::Text{{dr.xPt + 5, dr.yPt - 5}, "DR", 8});
  if (r.outcome == FixOutcome::fix) {
    const Point fix = f.toPage(r.position);
    page.add(draw::Ellipse{fix,
                           r.ellipse.semiMajorNm * f.pointsPerNm,
                           r.ellipse.semiMinorNm * f.pointsPerNm,
                           r.ellipse.majorAxisDeg - 90,
                           {1, fixColour, {}},
                           draw::Colour{0.8, 0.1, 0.1, 0.12}});
    page.add(draw::Ellipse{fix, 2.5, 2.5, 0, {1, fixColour, {}}, fixColour});
    page.add(draw::Text{{fix.xPt + 6, fix.yPt + 12},
                        "Fix",
                        9,
                        draw::Anchor::left,
                        draw::Weight::bold,
                        0,
                        fixColour});
  } else if (r.outcome == FixOutcome::lineOnly) {
    const Point p = f.toPage(r.position);
    page.add(draw::Ellipse{p, 2.5, 2.5, 0, {1, lopColour, {}}, lopColour});
  }
}

// The title and the figures beside the sheet.
void drawCaption(draw::Page& page, const FixRun& run) {
  const auto& r = run.result;
  const almanac::UtcSeconds at = run.request.atSec;
  page.add(draw::Text{{sheetLeftPt, 30},
                      "Plotting sheet: " + printableText(run.logName),
                      12,
                      draw::Anchor::left,
                      draw::Weight::bold});
  double y = sheetTopPt + 80;
  const double x = sheetLeftPt + sheetSizePt + 70;
  const auto line = [&](const std::string& text, draw::Weight w = draw::Weight::regular) {
    page.add(draw::Text{{x, y}, text, 8, draw::Anchor::left, w});
    y += 12;
  };
  line(almanac::formatUtcText(at), draw::Weight::bold);
  if (r.outcome == FixOutcome::fix) {
    line("Fix " + latitudeText(r.position.latDeg));
    line("    " + longitudeText(r.position.lonDeg));
    line("95 % ellipse " + fixed(r.ellipse.semiMajorNm, 1) + " x " +
         fixed(r.ellipse.semiMinorNm, 1) + " NM");
    line("DR to fix " + fixed(tabrelix::fix::distanceNm(r.drToFix), 1) + " NM " +
         fixed(tabrelix::fix::bearingDeg(r.drToFix), 0) + "°");
    if (r.poorGeometry) line("Poor geometry: cut < 30°");
  } else {
    line(r.outcome == FixOutcome::lineOnly   ? "One line: no fix"
         : r.outcome == FixOutcome::parallel ? "Parallel lines: no fix"
                                             : "No fix");
  }
  line("DR " + latitudeText(r.drAtFixTime.latDeg));
  line("   " + longitudeText(r.drAtFixTime.lonDeg));
  y += 6;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;
    const auto& s = run.sights.used[i];
    line(padRight(s.figures.name, 11) + " Zn " + padLeft(fixed(r.lines[i].znDeg, 0), 3) + " " +
         fixed(std::fabs(r.lines[i].interceptNm), 1) + (r.lines[i].interceptNm >= 0 ? " T" : " A"));
    if (y > sheetTopPt + sheetSizePt - 50) break;
  }
}

}  // namespace

draw::Drawing plottingSheet(const FixRun& run) {
  draw::Drawing drawing;
  drawing.widthPt = pageWidthPt;
  drawing.heightPt = pageHeightPt;
  drawing.title = "Plotting sheet: " + printableText(run.logName);
  draw::Page page;
  const SheetFrame frame = frameFor(run);
  page.add(draw::Clip{draw::Rect{sheetLeftPt, sheetTopPt, sheetSizePt, sheetSizePt}});
  drawGrid(page, frame);
  drawLines(page, frame, run);
  drawPositions(page, frame, run);
  page.add(draw::Clip{});
  page.add(
      draw::Box{{sheetLeftPt, sheetTopPt, sheetSizePt, sheetSizePt}, {1, draw::black, {}}, {}});
  // Grid labels sit outside the clip; draw them again unclipped.
  draw::Page labels;
  drawGrid(labels, frame);
  for (auto& shape : labels.shapes)
    if (std::holds_alternative<draw::Text>(shape)) page.shapes.push_back(shape);
  drawScaleAndNorth(page, frame);
  drawCaption(page, run);
  drawing.pages.push_back(std::move(page));
  return drawing;
}

}  // namespace tabrelix::cli::fix

#include "cli/fix/plotting_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "cli/fix/sheet_frame.h"
#include "cli/fix/sheet_grid.h"
#include "cli/fix/sheet_labels.h"
#include "cli/printable_text.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/utf8.h"
#include "draw/label_placement.h"
#include "draw/render.h"
#include "fix/lop_geometry.h"
#include "ship/local_frame.h"

namespace tabrelix::cli::fix {

namespace {

using draw::Point;
using tabrelix::fix::FixOutcome;
using tabrelix::ship::GeoPoint;

constexpr draw::Colour lopColour{0.0, 0.25, 0.7, 1}, fixColour{0.8, 0.1, 0.1, 1},
    apColour{0.3, 0.3, 0.3, 1}, blunderColour{0.9, 0.5, 0.0, 1}, trackColour{0.1, 0.45, 0.2, 1};

// Beyond this many lines the sheet plots them all but labels none of them
// (the list beside the sheet names them): their labels would fill it.
constexpr std::size_t mostLabelledLines = 40;

// An AP's label this near its cross needs no leader line back to it.
constexpr double apNearPt = 10;

// A step of 1, 2 or 5 times a power of ten, near `rough` and not below it.
double niceStep(double rough) {
  const double p = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= rough) return m * p;
  return 10 * p;
}

// " 04:34" of a time, after the label it follows; nothing for a log with
// no time (whose times are the clock's epoch, no time at all).
std::string clockText(const FixRun& run, almanac::UtcSeconds sec) {
  return run.timed ? " " + almanac::formatUtcText(sec).substr(11, 5) : std::string();
}

// "010°" of a bearing.
std::string bearingText(double deg) {
  const long whole = std::lround(normalizedDeg(deg)) % 360;
  std::string text = std::to_string(whole);
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text + "°";
}

// "14.3 T" or "1.1 A" of an intercept, NM.
std::string interceptText(double nm) {
  return fixed(std::fabs(nm), 1) + (nm >= 0 ? " T" : " A");
}

}  // namespace

SheetFrame sheetFrameFor(const FixRun& run) {
  const auto& r = run.result;
  const ship::GeoPoint centre = tabrelix::fix::hasPosition(r.outcome) ? r.position : r.drAtFixTime;
  const tabrelix::ship::LocalFrame local(centre);
  double half = 5;  // NM
  const auto reach = [&](const ship::GeoPoint& p) {
    const auto o = local.offsetOf(p);
    return std::max(std::fabs(o.northNm), std::fabs(o.eastNm));
  };
  half = std::max(half, reach(r.drAtFixTime));
  for (std::size_t i = 0; i < r.lines.size(); ++i)
    if (!r.lines[i].leftOut && !r.lines[i].circle)
      half = std::max(half, reach(run.line(i).apAtFixTime));  // one left out may lie far off
  if (r.outcome == FixOutcome::fix) half = std::max(half, r.ellipse.semiMajorNm);
  const double logged = reach(run.request.track.dr);
  if (logged <= 3 * half) half = std::max(half, logged);
  half = std::min(half * 1.2, 600.0);
  return {centre, sheetSizePt / 2 / half, tabrelix::ship::LocalFrame(centre)};
}

namespace {

// The part of the segment inside the sheet; none when it stays outside.
std::optional<draw::Segment> insideSheet(Point a, Point b) {
  return draw::clippedTo(draw::Segment{a, b}, sheetArea);
}

// A line drawn only where it lies on the sheet (so that nothing unseen
// stands in a label's way beyond the border).
void addOnSheet(draw::Page& page, Point a, Point b, const draw::Pen& pen) {
  if (const auto s = insideSheet(a, b)) page.add(draw::Line{s->from, s->to, pen});
}

// An arrowhead at `tip` pointing along the unit vector (ux, uy).
void addArrowhead(draw::Page& page, Point tip, double ux, double uy, const draw::Colour& colour) {
  constexpr double length = 6, half = 2.5;
  const Point base{tip.xPt - length * ux, tip.yPt - length * uy};
  page.add(draw::Polyline{{tip,
                           {base.xPt - half * uy, base.yPt + half * ux},
                           {base.xPt + half * uy, base.yPt - half * ux}},
                          true,
                          {0.5, colour, {}},
                          colour});
}

// A symbol nothing else is drawn through: a DR's half circle, the fix's
// circle. Lines that would cross it stop at its edge.
struct KeptClear {
  Point centre;
  double radiusPt;
};

// The plot: what the labels must keep clear of (the lines and azimuths in
// `page`, the symbols of the DRs and the fix in `symbols`, which nothing is
// drawn through), and the labels asked for, by rank: the marks' (fix, DRs),
// the lines', the APs', then the figures beside them.
struct Plot {
  draw::Page page;
  draw::Page symbols;
  std::vector<KeptClear> keptClear;
  std::vector<LabelRequest> marks, lines, aps, figures;
};

// How far the DR and fix symbols keep other strokes off, from their centres.
constexpr double drClearPt = 6, fixClearPt = 5;

// The parts of a segment outside every circle of `clear`.
std::vector<draw::Segment> partsOutside(const draw::Segment& s,
                                        const std::vector<KeptClear>& clear) {
  std::vector<std::pair<double, double>> kept{{0.0, 1.0}};
  const double dx = s.to.xPt - s.from.xPt, dy = s.to.yPt - s.from.yPt;
  const double a = dx * dx + dy * dy;
  if (!(a > 0)) return {s};
  for (const KeptClear& c : clear) {
    const double fx = s.from.xPt - c.centre.xPt, fy = s.from.yPt - c.centre.yPt;
    const double b = 2 * (fx * dx + fy * dy), k = fx * fx + fy * fy - c.radiusPt * c.radiusPt;
    const double disc = b * b - 4 * a * k;
    if (disc <= 0) continue;
    const double t0 = (-b - std::sqrt(disc)) / (2 * a), t1 = (-b + std::sqrt(disc)) / (2 * a);
    std::vector<std::pair<double, double>> next;
    for (const auto& [u, v] : kept) {
      if (t0 > u) next.push_back({u, std::min(v, t0)});
      if (t1 < v) next.push_back({std::max(u, t1), v});
    }
    std::erase_if(next, [](const auto& r) { return r.second - r.first <= 1e-9; });
    kept = std::move(next);
  }
  std::vector<draw::Segment> out;
  for (const auto& [u, v] : kept)
    out.push_back(
        {{s.from.xPt + u * dx, s.from.yPt + u * dy}, {s.from.xPt + v * dx, s.from.yPt + v * dy}});
  return out;
}

// Every stroke of the page that would run through a kept-clear symbol cut
// at its edge (a line, an open polyline, an unfilled ellipse such as the
// compass rose's ring); filled shapes (the arrowheads) are placed clear of
// the symbols where they are made.
void cutAroundSymbols(draw::Page& page, const std::vector<KeptClear>& clear) {
  std::vector<draw::Shape> out;
  for (draw::Shape& shape : page.shapes) {
    const draw::Pen* pen = nullptr;
    int sides = 48;
    if (const auto* l = std::get_if<draw::Line>(&shape)) pen = &l->pen;
    if (const auto* c = std::get_if<draw::Polyline>(&shape); c && !c->fill && !c->closed)
      pen = &c->pen;
    if (const auto* e = std::get_if<draw::Ellipse>(&shape); e && !e->fill)
      pen = &e->pen, sides = 720;
    if (!pen) {
      out.push_back(std::move(shape));
      continue;
    }
    const std::vector<draw::Segment> strokes = draw::strokesOf(shape, sides);
    std::vector<draw::Segment> parts;
    bool cut = false;
    for (const draw::Segment& stroke : strokes) {
      std::vector<draw::Segment> outside = partsOutside(stroke, clear);
      cut = cut || outside.size() != 1 || outside[0].from.xPt != stroke.from.xPt ||
            outside[0].from.yPt != stroke.from.yPt || outside[0].to.xPt != stroke.to.xPt ||
            outside[0].to.yPt != stroke.to.yPt;
      parts.insert(parts.end(), outside.begin(), outside.end());
    }
    if (!cut) {
      out.push_back(std::move(shape));
      continue;
    }
    for (const draw::Segment& part : parts) out.push_back(draw::Line{part.from, part.to, *pen});
  }
  page.shapes = std::move(out);
}

// The tip of an arrow along (ux, uy) moved on, past any kept-clear symbol
// its head would stand in.
Point tipClearOf(Point tip, double ux, double uy, const std::vector<KeptClear>& clear) {
  for (int pass = 0; pass < 4; ++pass) {
    bool moved = false;
    for (const KeptClear& c : clear) {
      // The head runs back 6 pt from the tip: keep that stretch outside.
      for (double back : {0.0, 3.0, 6.0}) {
        const double x = tip.xPt - back * ux - c.centre.xPt, y = tip.yPt - back * uy - c.centre.yPt;
        if (std::hypot(x, y) < c.radiusPt + 1) {
          tip = {tip.xPt + ux * (c.radiusPt + 8), tip.yPt + uy * (c.radiusPt + 8)};
          moved = true;
          break;
        }
      }
    }
    if (!moved) break;
  }
  return tip;
}

// The DR track from the logged DR to the DR at the fix's time, with the DR
// symbol (a half circle over a dot) at both ends and each labelled with
// its time.
void plotTrack(Plot& plot, const SheetFrame& f, const FixRun& run) {
  const auto& track = run.request.track;
  const almanac::UtcSeconds from = track.drTimeSec, to = run.request.atSec;
  const draw::Pen pen{0.9, trackColour, {}};
  constexpr int steps = 48;
  Point previous = f.toPage(track.dr);
  for (int i = 1; i <= steps; ++i) {
    const Point p = f.toPage(tabrelix::ship::positionAt(track, from + (to - from) * i / steps));
    addOnSheet(plot.page, previous, p, pen);
    previous = p;
  }
  const Point start = f.toPage(track.dr), end = f.toPage(run.result.drAtFixTime);
  const double runPt = std::hypot(end.xPt - start.xPt, end.yPt - start.yPt);
  if (runPt > 30) {  // the course and speed beside a track long enough to hold them
    const draw::Text label{{},
                           "C " + bearingText(track.courseDeg) + " S " + fixed(track.speedKn, 1),
                           6,
                           draw::Anchor::centre,
                           draw::Weight::regular,
                           0,
                           trackColour};
    const Point middle{(start.xPt + end.xPt) / 2, (start.yPt + end.yPt) / 2};
    std::vector<draw::Text> places = candidatesAlong(start, end, middle, label, 0);
    for (draw::Text& t : candidatesAround(middle, label, 4, 20)) places.push_back(std::move(t));
    plot.figures.push_back({places, sheetArea, {}, 0, 0, false});
  }
  const auto drSymbol = [&](Point p, almanac::UtcSeconds at) {
    std::vector<Point> arc;
    for (int i = 0; i <= 12; ++i) {
      const double a = pi * i / 12;
      arc.push_back({p.xPt - 4.5 * std::cos(a), p.yPt - 4.5 * std::sin(a)});
    }
    plot.symbols.add(draw::Polyline{arc, false, {1, draw::black, {}}, {}});
    plot.symbols.add(draw::Ellipse{p, 1.2, 1.2, 0, {0.5, draw::black, {}}, draw::black});
    plot.keptClear.push_back({p, drClearPt});
    if (!insideSheet(p, p)) return;
    plot.marks.push_back({candidatesAround(p, draw::Text{{}, "DR" + clockText(run, at), 7}, 6),
                          sheetArea, p, 14, drClearPt + 1});
  };
  drSymbol(end, to);
  if (std::fabs(to - from) >= 30 && runPt >= 1) drSymbol(start, from);
}

// Each line of position, its AP and its azimuth line with an arrowhead
// toward the body; labels asked for the first mostLabelledLines of them.
// A line whose name finds no room along it is labelled by its number in
// the table beside the sheet, when the table lists it (`listed` rows).
void plotLines(Plot& plot, const SheetFrame& f, const FixRun& run, std::size_t listed) {
  const auto& r = run.result;
  const double lengthNm = sheetSizePt / f.pointsPerNm;  // long enough to cross the sheet
  std::size_t shown = 0;
  for (const auto& lop : r.lines) shown += lop.leftOut ? 0 : 1;
  const bool labelled = shown <= mostLabelledLines;
  std::size_t number = 0;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;
    const tabrelix::fix::LineOfPosition lop = run.line(i);
    ++number;
    const auto& s = run.sights.used[i];
    const tabrelix::fix::LopSegment seg = tabrelix::fix::lopSegment(lop, f.centre, lengthNm);
    const draw::Colour colour = lop.blunder ? blunderColour : lopColour;
    const Point from = f.toPage(seg.from), to = f.toPage(seg.to), foot = f.toPage(seg.foot);
    addOnSheet(plot.page, from, to, {1.2, colour, {}});
    // A line run from its sight's time to the fix's says so.
    const std::string sightTime = clockText(run, s.logged.timeSec),
                      fixTime = clockText(run, run.request.atSec);
    const std::string name = s.figures.name + sightTime +
                             (sightTime == fixTime ? "" : " →" + fixTime) +
                             (lop.circle ? " (circle)" : "") + (lop.blunder ? " (blunder?)" : "");
    if (labelled && insideSheet(from, to)) {
      const draw::Text label{{}, name, 7, draw::Anchor::centre, draw::Weight::regular, 0, colour};
      std::vector<draw::Text> places = candidatesAlong(from, to, foot, label, 45);
      if (number <= listed) {
        const draw::Text key{
            {}, std::to_string(number), 7, draw::Anchor::centre, draw::Weight::bold, 0, colour};
        for (draw::Text& t : candidatesAlong(from, to, foot, key, 12))
          places.push_back(std::move(t));
      }
      plot.lines.push_back({places, sheetArea});
    }
    if (lop.circle) continue;  // worked round its body's place, with no AP of the tables
    const Point ap = f.toPage(lop.apAtFixTime);
    plot.page.add(draw::Line{{ap.xPt - 3, ap.yPt}, {ap.xPt + 3, ap.yPt}, {0.8, apColour, {}}});
    plot.page.add(draw::Line{{ap.xPt, ap.yPt - 3}, {ap.xPt, ap.yPt + 3}, {0.8, apColour, {}}});
    // The azimuth from the AP toward the body, through the line's point
    // the intercept leads to, and on past the farther of them to the arrow.
    const Point toward =
        f.toPage(tabrelix::ship::LocalFrame(lop.apAtFixTime)
                     .pointAt({std::cos(toRadians(lop.znDeg)), std::sin(toRadians(lop.znDeg))}));
    const double ux0 = toward.xPt - ap.xPt, uy0 = toward.yPt - ap.yPt;
    const double unit = std::hypot(ux0, uy0);
    if (!(unit > 0)) continue;
    const double ux = ux0 / unit, uy = uy0 / unit;
    const double interceptPt = lop.interceptNm * f.pointsPerNm;
    const double back = std::min(0.0, interceptPt), ahead = std::max(0.0, interceptPt) + 14;
    const Point tail{ap.xPt + back * ux, ap.yPt + back * uy};
    const Point tip =
        tipClearOf({ap.xPt + ahead * ux, ap.yPt + ahead * uy}, ux, uy, plot.keptClear);
    addOnSheet(plot.page, tail, tip, {0.6, apColour, {}});
    if (insideSheet(tip, tip)) addArrowhead(plot.page, tip, ux, uy, apColour);
    if (!labelled || !insideSheet(ap, ap)) continue;
    // By the AP's cross, or farther off with a leader back to it.
    const draw::Text apLabel{
        {}, "AP " + s.figures.name, 6, draw::Anchor::left, draw::Weight::regular, 0, apColour};
    plot.aps.push_back({candidatesAround(ap, apLabel, 5), sheetArea, ap, apNearPt, 4});
    const draw::Text zn{{},
                        "Zn " + bearingText(lop.znDeg) + " " + interceptText(lop.interceptNm),
                        6,
                        draw::Anchor::centre,
                        draw::Weight::regular,
                        0,
                        apColour};
    std::vector<draw::Text> places =
        candidatesAlong(tail, tip, {(tail.xPt + tip.xPt) / 2, (tail.yPt + tip.yPt) / 2}, zn, 0);
    for (draw::Text& t : candidatesAround(ap, zn, 10, 22)) places.push_back(std::move(t));
    plot.figures.push_back({places, sheetArea, {}, 0, 0, false});
  }
}

// The fix with its 95 % ellipse (a dot in a circle, labelled with its
// time), or the one line's point nearest the DR.
void plotPosition(Plot& plot, const SheetFrame& f, const FixRun& run) {
  const auto& r = run.result;
  const Point p = f.toPage(r.position);
  if (r.outcome == FixOutcome::fix) {
    const double major = r.ellipse.semiMajorNm * f.pointsPerNm;
    plot.page.add(draw::Ellipse{p,
                                major,
                                r.ellipse.semiMinorNm * f.pointsPerNm,
                                r.ellipse.majorAxisDeg - 90,
                                {1, fixColour, {}},
                                draw::Colour{0.8, 0.1, 0.1, 0.12}});
    plot.symbols.add(draw::Ellipse{p, 5, 5, 0, {1, fixColour, {}}, {}});
    plot.symbols.add(draw::Ellipse{p, 1.5, 1.5, 0, {0.5, fixColour, {}}, fixColour});
    const draw::Text label{{},
                           "Fix" + clockText(run, run.request.atSec),
                           9,
                           draw::Anchor::left,
                           draw::Weight::bold,
                           0,
                           fixColour};
    // Close by inside a wide ellipse, or outside it.
    std::vector<draw::Text> places = candidatesAround(p, label, 7);
    if (major + 3 > 7)
      for (draw::Text& t : candidatesAround(p, label, major + 3)) places.push_back(std::move(t));
    plot.marks.insert(plot.marks.begin(),
                      {places, sheetArea, p, std::max(16.0, major + 8), fixClearPt + 1});
  } else if (r.outcome == FixOutcome::lineOnly) {
    plot.symbols.add(draw::Ellipse{p, 2.5, 2.5, 0, {1, lopColour, {}}, lopColour});
    const draw::Text label{{},
                           "Nearest DR" + clockText(run, run.request.atSec),
                           7,
                           draw::Anchor::left,
                           draw::Weight::bold,
                           0,
                           lopColour};
    plot.marks.insert(plot.marks.begin(), {candidatesAround(p, label, 5), sheetArea, p, 14, 4});
  }
}

// The last part of a path: the log's own name, for the document's title.
std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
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

// A latitude and a longitude set one over the other, their names in line.
std::pair<std::string, std::string> positionLines(const std::string& lead,
                                                  const ship::GeoPoint& p) {
  const std::string lat = latitudeText(p.latDeg), lon = longitudeText(p.lonDeg);
  const std::size_t width = std::max(utf8CharacterCount(lat), utf8CharacterCount(lon));
  return {padRight(lead, 4) + padLeft(lat, width), std::string(4, ' ') + padLeft(lon, width)};
}

// The title and the figures beside the sheet, each line numbered (the key
// of a line labelled on the sheet by its number alone); returns how many
// lines the table lists (a long one ends in "...").
std::size_t drawCaption(draw::Page& page, const FixRun& run, std::size_t unplaced) {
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
  const auto position = [&](const std::string& lead, const ship::GeoPoint& p) {
    const auto [lat, lon] = positionLines(lead, p);
    line(lat);
    line(lon);
  };
  line(run.timed ? almanac::formatUtcText(at) : "No time logged", draw::Weight::bold);
  if (r.outcome == FixOutcome::fix) {
    position("Fix", r.position);
    line("95 % ellipse " + fixed(r.ellipse.semiMajorNm, 1) + " x " +
         fixed(r.ellipse.semiMinorNm, 1) + " NM");
    line("DR to fix " + fixed(tabrelix::ship::distanceNm(r.drToFix), 1) + " NM " +
         bearingText(tabrelix::ship::bearingDeg(r.drToFix)));
    if (r.poorGeometry) line("Poor geometry: cut < 30°");
  } else {
    line(r.outcome == FixOutcome::lineOnly   ? "One line: no fix"
         : r.outcome == FixOutcome::parallel ? "Parallel lines: no fix"
                                             : "No fix");
  }
  position("DR", r.drAtFixTime);
  y += 6;
  std::size_t nameWidth = 4, shown = 0, listed = 0;
  for (std::size_t i = 0; i < r.lines.size(); ++i)
    if (!r.lines[i].leftOut) {
      nameWidth = std::max(nameWidth, utf8CharacterCount(run.sights.used[i].figures.name));
      ++shown;
    }
  const std::size_t numberWidth = std::to_string(shown).size();
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    if (r.lines[i].leftOut) continue;
    if (y > sheetTopPt + sheetSizePt - 62) {
      line("...");
      break;
    }
    const auto& s = run.sights.used[i];
    const tabrelix::fix::LineOfPosition lop = run.line(i);
    ++listed;
    line(padLeft(std::to_string(listed), numberWidth) + " " + padRight(s.figures.name, nameWidth) +
         clockText(run, s.logged.timeSec) + " Zn " + bearingText(lop.znDeg) + " " +
         padLeft(interceptText(lop.interceptNm), 7));
  }
  // Each run of sights: its body, and every sight's departure from the
  // run's line (the one flagged and left out marked).
  for (const tabrelix::fix::SightRun& sightRun : run.runs) {
    if (y > sheetTopPt + sheetSizePt - 74) break;
    y += 4;
    line("Run " + sightRun.averaged.figures.name + ": " + std::to_string(sightRun.kept) + " of " +
         std::to_string(sightRun.sights.size()) + " averaged");
    for (const tabrelix::fix::RunSight& m : sightRun.sights) {
      if (y > sheetTopPt + sheetSizePt - 62) {
        line("...");
        break;
      }
      line("  " + almanac::formatUtcText(m.sight.logged.timeSec).substr(11, 8) + " " +
           padLeft(fixed(m.departureArcmin, 1, true), 5) + "'" + (m.flagged ? " left out" : ""));
    }
  }
  if (unplaced > 0)
    line(std::to_string(unplaced) + (unplaced == 1 ? " label" : " labels") + " left off: no room");
  return listed;
}

}  // namespace

draw::Drawing plottingSheet(const FixRun& run) {
  draw::Drawing drawing;
  drawing.widthPt = sheetPageWidthPt;
  drawing.heightPt = sheetPageHeightPt;
  drawing.title = "Plotting sheet: " + printableText(fileNameOf(run.logName));
  const SheetFrame frame = sheetFrameFor(run);
  draw::Page grid;
  std::vector<LabelRequest> gridLabels;
  drawGrid(grid, gridLabels, frame);
  draw::Page caption;
  const std::size_t listed = drawCaption(caption, run, 0);
  Plot plot;
  drawCompassRose(plot.page, gridLabels);
  drawBorderTicks(plot.page, frame);
  if (run.result.outcome == FixOutcome::fix)
    plot.keptClear.push_back({frame.toPage(run.result.position), fixClearPt});
  plotTrack(plot, frame, run);
  plotLines(plot, frame, run, listed);
  plotPosition(plot, frame, run);
  cutAroundSymbols(plot.page, plot.keptClear);

  // The grid and the plot drawn inside the sheet only, the border and all
  // beside it on the whole page.
  draw::Page page;
  page.add(draw::Clip{sheetArea});
  for (auto& shape : grid.shapes) page.shapes.push_back(std::move(shape));
  for (const auto& shape : plot.page.shapes) page.shapes.push_back(shape);
  for (const auto& shape : plot.symbols.shapes) page.shapes.push_back(shape);
  page.add(draw::Clip{});
  page.add(draw::Box{sheetArea, {1, draw::black, {}}, {}});
  drawScaleAndNorth(page, frame);
  for (auto& shape : caption.shapes) page.shapes.push_back(std::move(shape));

  // The labels, each where it crosses nothing drawn so far (the faint grid
  // aside): the plot's in their order of importance, then the rose's and
  // the grid's.
  const draw::TextMetrics metrics;
  draw::LabelPlacer placer(metrics, {0, 0, sheetPageWidthPt, sheetPageHeightPt});
  std::optional<draw::Rect> clip;
  for (const auto& shape : page.shapes) {
    if (const auto* c = std::get_if<draw::Clip>(&shape)) clip = c->area;
    const auto* curve = std::get_if<draw::Polyline>(&shape);
    if (curve && isGridColour(curve->pen.colour)) continue;
    if (const auto* t = std::get_if<draw::Text>(&shape))
      placer.avoid(metrics.boxOf(*t));
    else
      placer.avoid(shape, clip);
  }
  std::size_t unplaced = 0;
  for (const auto* rank : {&plot.marks, &plot.lines, &plot.aps, &plot.figures})
    unplaced += placeLabels(page, placer, *rank);
  placeLabels(page, placer, gridLabels);
  if (unplaced > 0) {
    // Say so beside the sheet, under the list of lines.
    draw::Page withNote;
    drawCaption(withNote, run, unplaced);
    page.add(withNote.shapes.back());
  }
  drawing.pages.push_back(std::move(page));
  return drawing;
}

}  // namespace tabrelix::cli::fix

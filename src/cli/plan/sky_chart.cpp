/*
 * Draws the sky of a plan as a one-page chart: the zenith at the centre, the horizon as a circle,
 * and the bodies above it as dots, named where there is room. The set to mark is chosen once and
 * passed to both the bodies and the legend, so the rings and the text agree. Dots and the
 * direction of the Moon's lit side come from one projection. The plan must hold a sky before the
 * drawing starts.
 */
#include "cli/plan/sky_chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"
#include "draw/render.h"

namespace tabrelix::cli::plan {

namespace {

namespace engine = tabrelix::plan;
using draw::Point;

// The layout hangs on these figures: 297.5 is half the page width, the compass labels stand 270
// points from the centre and so 27.5 from the sides, and the legend starts at 375 + 250 + 48 = 673
// of the 735 points of height.
constexpr double pageWidthPt = 595, pageHeightPt = 735;
constexpr Point zenith{297.5, 375};
constexpr double horizonRadiusPt = 250;
constexpr draw::Colour skyColour{0.93, 0.95, 1.0, 1}, gridColour{0.62, 0.66, 0.78, 1},
    starColour{0.05, 0.08, 0.25, 1}, planetColour{0.75, 0.35, 0.0, 1},
    faintColour{0.55, 0.57, 0.65, 1}, setColour{0.85, 0.1, 0.1, 1}, moonDark{0.35, 0.37, 0.45, 1},
    moonLit{0.98, 0.93, 0.6, 1}, sunColour{0.95, 0.7, 0.0, 1};

// Where a point of the sky falls on the chart: its zenith distance as the
// distance from the centre, its azimuth clockwise from the top.
Point onChart(double altitudeDeg, double azimuthDeg) {
  // Altitude 30° gives 250 × 60 / 90 = 166.7 points; at azimuth 90° that is x = 464.2, y = 375, so
  // east is to the right. The cosine is subtracted because y grows downward. A negative altitude
  // lands outside the horizon circle, which addMoon relies on for a Sun that has set.
  const double r = horizonRadiusPt * (90 - altitudeDeg) / 90;
  const double z = toRadians(azimuthDeg);
  return {zenith.xPt + r * std::sin(z), zenith.yPt - r * std::cos(z)};
}

// A body's dot, 1.5 to 7 points in radius, the brighter the larger.
double dotRadiusPt(double magnitude) {
  // Magnitude 1 gives 3.1 points. At 2.5 the formula gives 1.45 and the floor of 1.5 holds; at -4
  // it gives 8.6 and the cap of 7 holds.
  return std::clamp(4.2 - 1.1 * magnitude, 1.5, 7.0);
}

// A box on the page with y downward, so top is the smaller number. The strict comparisons let
// boxes that only touch stand side by side.
struct Area {
  double left, top, right, bottom;
  bool overlaps(const Area& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

void addGrid(draw::Page& page) {
  // The filled disc goes first, or it would cover the circles and lines of the grid.
  page.add(
      draw::Ellipse{zenith, horizonRadiusPt, horizonRadiusPt, 0, {1.2, starColour}, skyColour});
  for (int alt = 15; alt < 90; alt += 15) {
    const double r = horizonRadiusPt * (90 - alt) / 90;
    page.add(draw::Ellipse{zenith, r, r, 0, {0.4, gridColour, {3, 2}}, std::nullopt});
    const Point label = onChart(alt, 0);
    page.add(draw::Text{{label.xPt + 2, label.yPt - 2},
                        std::to_string(alt) + "°",
                        6.5,
                        draw::Anchor::left,
                        draw::Weight::regular,
                        0,
                        gridColour});
  }
  page.add(
      draw::Line{{zenith.xPt - 4, zenith.yPt}, {zenith.xPt + 4, zenith.yPt}, {0.5, gridColour}});
  page.add(
      draw::Line{{zenith.xPt, zenith.yPt - 4}, {zenith.xPt, zenith.yPt + 4}, {0.5, gridColour}});
  for (int az = 0; az < 360; az += 10) {
    const bool major = az % 30 == 0;
    const double z = toRadians(az), s = std::sin(z), c = std::cos(z);
    const double outer = horizonRadiusPt + (major ? 9 : 5);
    page.add(draw::Line{{zenith.xPt + horizonRadiusPt * s, zenith.yPt - horizonRadiusPt * c},
                        {zenith.xPt + outer * s, zenith.yPt - outer * c},
                        {major ? 0.9 : 0.5, starColour}});
    if (major) {
      page.add(draw::Line{zenith,
                          {zenith.xPt + horizonRadiusPt * s, zenith.yPt - horizonRadiusPt * c},
                          {0.3, gridColour, {1, 3}}});
      const char* names[] = {"N", "", "", "E", "", "", "S", "", "", "W", "", ""};
      // An empty name means a bearing in figures: 90 / 30 = 3 picks "E", while 30 / 30 = 1 finds
      // an empty string and shows 30°.
      const std::string text = *names[az / 30] ? std::string(names[az / 30]) : fixed(az, 0) + "°";
      const double r = horizonRadiusPt + 20;
      page.add(draw::Text{{zenith.xPt + r * s, zenith.yPt - r * c + 3.5},
                          text,
                          *names[az / 30] ? 12.0 : 9.0,
                          draw::Anchor::centre,
                          *names[az / 30] ? draw::Weight::bold : draw::Weight::regular,
                          0,
                          starColour});
    }
  }
}

// The Moon as its disc, lit on the side toward the Sun by its phase.
void addMoon(draw::Page& page, const engine::BodyView& moon, const engine::SkyView& sky,
             const Point& at, double r) {
  page.add(draw::Ellipse{at, r, r, 0, {0.6, moonDark}, moonDark});
  const double fraction = moon.illuminatedFraction.value_or(0.5);
  // The terminator: a half-ellipse whose width follows the phase.
  const double c = 1 - 2 * fraction;  // −1 full, 0 half, 1 new
  // Only the direction to the Sun's place on the chart matters, so the Sun may be below the
  // horizon. The angle is taken in page coordinates, with y downward, as are the points below.
  const Point sun = onChart(sky.sunAltitudeDeg, sky.sunAzimuthDeg);
  const double toSun = std::atan2(sun.yPt - at.yPt, sun.xPt - at.xPt);
  draw::Polyline lit;
  lit.closed = true;
  lit.pen = {0.0, moonLit};
  lit.fill = moonLit;
  for (int step = 0; step <= 36; ++step) {  // the limb toward the Sun
    const double phi = -std::numbers::pi / 2 + std::numbers::pi * step / 36;
    lit.points.push_back({at.xPt + r * std::cos(toSun + phi), at.yPt + r * std::sin(toSun + phi)});
  }
  // Starts at the end of the limb where the last loop stopped, so the outline does not cross
  // itself. With a fraction of 0.25, c is 0.5 and the terminator bulges half a radius toward the
  // Sun, leaving a crescent; with 1 it falls on the far limb and the whole disc is lit.
  for (int step = 0; step <= 36; ++step) {  // back along the terminator
    const double phi = std::numbers::pi / 2 - std::numbers::pi * step / 36;
    const double x = r * c * std::cos(phi), y = r * std::sin(phi);
    lit.points.push_back({at.xPt + x * std::cos(toSun) - y * std::sin(toSun),
                          at.yPt + x * std::sin(toSun) + y * std::cos(toSun)});
  }
  page.add(lit);
}

// The label of a body beside its dot, at the first place round it that no
// other label or dot takes; none when every place is taken.
void addLabel(draw::Page& page, std::vector<Area>& taken, const std::string& name, const Point& at,
              double r, double sizePt, const draw::Colour& colour) {
  const double w = draw::textWidthPt(name, sizePt), h = sizePt;
  const double gap = r + 2;
  // In order of preference: right, left, above, below, then the four corners. Each is the left end
  // of the text's baseline, measured from the body's centre.
  const Point offsets[] = {
      {gap, h / 3}, {-gap - w, h / 3}, {-w / 2, -gap},       {-w / 2, gap + h * 0.8},
      {gap, -gap},  {-gap - w, -gap},  {gap, gap + h * 0.6}, {-gap - w, gap + h * 0.6}};
  // A label inside the horizon where one fits, as the sky it names is.
  const auto inside = [](const Area& a) {
    // A circle is convex, so a box whose four corners lie in it lies in it whole.
    for (const double x : {a.left, a.right})
      for (const double y : {a.top, a.bottom})
        if (std::hypot(x - zenith.xPt, y - zenith.yPt) > horizonRadiusPt - 1) return false;
    return true;
  };
  // All eight places are tried inside the horizon before one outside is accepted, so a body near
  // the edge gets an inner place even if an outer one ranks higher.
  for (const bool mustBeInside : {true, false}) {
    for (const Point& o : offsets) {
      const Area a{at.xPt + o.xPt, at.yPt + o.yPt - h * 0.8, at.xPt + o.xPt + w,
                   at.yPt + o.yPt + 1};
      if (mustBeInside && !inside(a)) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const Area& t) { return t.overlaps(a); }))
        continue;
      taken.push_back(a);
      page.add(draw::Text{{at.xPt + o.xPt, at.yPt + o.yPt},
                          name,
                          sizePt,
                          draw::Anchor::left,
                          draw::Weight::regular,
                          0,
                          colour});
      return;
    }
  }
}

// The set marked on the chart: the best of the largest size there is.
const engine::RankedSet* markedSet(const engine::SightPlan& plan) {
  // Compares before it decrements, as an unsigned index would wrap below zero. The pointer
  // returned leads into the plan, so it is good only while the plan lives and its sets are
  // unchanged.
  for (std::size_t k = plan.sets.size(); k-- > 0;)
    if (!plan.sets[k].empty()) return &plan.sets[k].front();
  return nullptr;
}

std::string titleOf(const engine::SightPlan& plan, const PlanReportContext& c) {
  const engine::SkyView& sky = *plan.sky;
  return "The sky at " + planTimeText(sky.atSec, c.zoneHours);
}

std::string twilightLine(const engine::SightPlan& plan) {
  if (!plan.twilight) return {};
  const engine::TwilightTimes& t = *plan.twilight;
  const bool morning = t.part == engine::TwilightPart::morning;
  const auto clock = [](const engine::TwilightEvent& e) {
    // Takes HH:MM by position: in "2026-06-22 04:25:00" the five characters from offset 11 are
    // "04:25". Seconds are cut, not rounded.
    return e.kind == engine::TwilightEvent::Kind::at ? almanac::formatUtcText(e.atSec).substr(11, 5)
                                                     : std::string("none");
  };
  std::string line = morning ? "Nautical " + clock(t.nautical) + ", civil " + clock(t.civil) +
                                   ", sunrise " + clock(t.sun)
                             : "Sunset " + clock(t.sun) + ", civil " + clock(t.civil) +
                                   ", nautical " + clock(t.nautical);
  line += " UTC";
  // The window lies between nautical and civil twilight, so its ends swap: the sky brightens
  // through it in the morning and darkens in the evening.
  if (t.hasWindow())
    line += "; sight window " + clock(morning ? t.nautical : t.civil) + " to " +
            clock(morning ? t.civil : t.nautical);
  return line;
}

// The dot of a body on the chart: the Sun and the Moon by their size, the
// others by magnitude.
double bodyRadiusPt(const engine::BodyView& b) {
  // Both sizes are above the cap of 7 for the others, so these two stand out. The space kept for a
  // dot and the dot itself both take their size from here.
  return b.body.kind == almanac::BodyKind::moon  ? 7.5
         : b.body.kind == almanac::BodyKind::sun ? 9
                                                 : dotRadiusPt(b.magnitude);
}

// The title, the place and the Sun's altitude, and the twilight's sight
// window over the chart.
void addHeading(draw::Page& page, const engine::SightPlan& plan, const PlanReportContext& context) {
  const engine::SkyView& sky = *plan.sky;
  page.add(draw::Text{
      {pageWidthPt / 2, 34}, titleOf(plan, context), 13, draw::Anchor::centre, draw::Weight::bold});
  page.add(draw::Text{{pageWidthPt / 2, 52},
                      "from " + latitudeText(sky.position.latDeg) + " " +
                          longitudeText(sky.position.lonDeg) + ", Sun's altitude " +
                          degreesMinutes(sky.sunAltitudeDeg, 0),
                      10,
                      draw::Anchor::centre});
  if (const std::string line = twilightLine(plan); !line.empty())
    page.add(draw::Text{{pageWidthPt / 2, 68}, line, 10, draw::Anchor::centre});
}

// Every body above the horizon as a dot with its name, the set `set` (if
// any) ringed; the brightest first, so that their labels get the best
// places, and no label over another body's dot.
void addBodies(draw::Page& page, const engine::SightPlan& plan, const engine::RankedSet* set) {
  const engine::SkyView& sky = *plan.sky;
  std::vector<std::size_t> marked;
  // Members index plan.combined, which in turn holds indices into sky.bodies. Resolving them here
  // lets the loop below compare with i directly.
  if (set)
    for (std::size_t m = 0; m < set->size; ++m) marked.push_back(plan.combined[set->members[m]]);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < sky.bodies.size(); ++i)
    if (sky.bodies[i].place.altitudeDeg >= 0) order.push_back(i);
  // Lower magnitudes are brighter. Indices are sorted rather than bodies, so they still match the
  // marked ones, and equal magnitudes keep the order of the sky.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sky.bodies[a].magnitude < sky.bodies[b].magnitude;
  });
  std::vector<Area> taken;
  // All dots claim their squares before the first label is placed; in a single loop, a bright
  // star's label could cover a fainter dot drawn later.
  for (const std::size_t i : order) {
    const engine::BodyView& b = sky.bodies[i];
    const Point at = onChart(b.place.altitudeDeg, b.place.azimuthDeg);
    const double r = bodyRadiusPt(b);
    taken.push_back({at.xPt - r, at.yPt - r, at.xPt + r, at.yPt + r});
  }
  for (const std::size_t i : order) {
    const engine::BodyView& b = sky.bodies[i];
    const Point at = onChart(b.place.altitudeDeg, b.place.azimuthDeg);
    const bool isMoon = b.body.kind == almanac::BodyKind::moon;
    const bool isSun = b.body.kind == almanac::BodyKind::sun;
    const bool isPlanet = b.body.kind == almanac::BodyKind::planet;
    const double r = bodyRadiusPt(b);
    const draw::Colour colour = !b.usable() ? faintColour : isPlanet ? planetColour : starColour;
    if (isMoon)
      addMoon(page, b, sky, at, r);
    else
      page.add(draw::Ellipse{at, r, r, 0, {0.0, colour}, isSun ? sunColour : colour});
    if (std::find(marked.begin(), marked.end(), i) != marked.end())
      page.add(draw::Ellipse{at, r + 4, r + 4, 0, {1.4, setColour}, std::nullopt});
    addLabel(page, taken, b.name, at,
             r + (std::find(marked.begin(), marked.end(), i) != marked.end() ? 4 : 0),
             b.usable() ? 8.5 : 7.0, b.usable() ? colour : faintColour);
  }
}

// The legend under the chart: the set ringed with its ellipse, what the dots
// and the circles mean.
void addLegend(draw::Page& page, const engine::SightPlan& plan, const engine::RankedSet* set) {
  double y = zenith.yPt + horizonRadiusPt + 48;
  std::string setText = "Ringed: the best set";
  if (set) {
    setText += " (95 % ellipse " + fixed(set->ellipse.semiMajorNm, 1) + " × " +
               fixed(set->ellipse.semiMinorNm, 1) + " NM):";
    for (std::size_t m = 0; m < set->size; ++m)
      setText += (m ? ", " : " ") + engine::memberBody(plan, *set, m).name;
  } else {
    setText = "No set of three bodies is proposed.";
  }
  page.add(
      draw::Text{{40, y}, setText, 9, draw::Anchor::left, draw::Weight::regular, 0, setColour});
  y += 15;
  page.add(draw::Text{{40, y},
                      "Dots by magnitude; planets orange; grey: not proposed (too low, too high, "
                      "too faint).",
                      8.5,
                      draw::Anchor::left});
  y += 13;
  page.add(draw::Text{{40, y},
                      "Circles every 15° of altitude from the horizon to the zenith at the centre.",
                      8.5,
                      draw::Anchor::left});
}

}  // namespace

// The bodies must follow the grid, whose filled disc would hide them. When there is no set, a null
// pointer is passed on: no body is ringed, and the legend says that none is proposed.
draw::Drawing skyChart(const engine::SightPlan& plan, const PlanReportContext& context) {
  draw::Drawing drawing;
  drawing.widthPt = pageWidthPt;
  drawing.heightPt = pageHeightPt;
  drawing.title = "Sky plan";
  draw::Page page;
  addHeading(page, plan, context);
  addGrid(page);
  const engine::RankedSet* set = markedSet(plan);
  addBodies(page, plan, set);
  addLegend(page, plan, set);
  drawing.pages.push_back(std::move(page));
  return drawing;
}

}  // namespace tabrelix::cli::plan

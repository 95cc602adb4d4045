#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "fix/least_squares_fix.h"
#include "fix/line_accuracy.h"
#include "ship/dead_reckoning.h"
#include "ship/local_frame.h"
#include "sight/sight_inputs.h"
#include "sight/sight_reduction.h"

// From corrected sights to a fix: each sight reduced by Tables I and II from
// the DR at its time (the same reduction as the work form), its line of
// position advanced or retired along the track to one common time, and the
// lines crossed by least squares in a frame on the sphere centred on the
// estimate (local_frame.h). The sights are then reduced again from the fix,
// and the frame laid again there, until the fix stops moving: every line is
// worked from an AP near the answer, and no flat sheet stretches from the DR
// to the fix, which matters near a pole. Pure: no I/O, no state.
namespace tabrelix::fix {

// One sight ready for the fix: Ho and the body's GHA and declination at the
// sight's time (from any almanac).
struct SightForFix {
  almanac::UtcSeconds timeSec = 0;
  double hoDeg = 0;   // observed altitude
  double ghaDeg = 0;  // 0 to 360
  double decDeg = 0;  // N positive
  // The AP the navigator chose for this line: the tables are entered there
  // (their AP is the whole degree of latitude and the longitude of a whole
  // LHA nearest it), from the first pass to the last.
  std::optional<ship::GeoPoint> chosenAp = std::nullopt;
};

struct FixRequest {
  ship::Track track;
  std::vector<SightForFix> sights;
  // Or, for a caller that holds a million sights already (the log's fix),
  // `sightCount` sights given one by one by `sightAt` while the fix is
  // worked, `sights` empty: they are not copied.
  std::size_t sightCount = 0;
  std::function<SightForFix(std::size_t i)> sightAt;
  std::size_t size() const { return sights.empty() ? sightCount : sights.size(); }
  SightForFix sight(std::size_t i) const { return sights.empty() ? sightAt(i) : sights[i]; }
  almanac::UtcSeconds atSec = 0;  // the common time of the lines and the fix
  bool interpolation = true;      // d+b and Hc to tenths of a minute, as the form's option
  double sigmaNm = 1.0;           // the sextant's standard error of a line, before any residual
                                  // is seen; each line adds the method's own (line_accuracy.h)
  bool singlePass = false;        // every line reduced once, from the DR, and crossed there:
                                  // the textbooks' way, with no reduction again from the fix
};

// Where a line's AP came from: the tables' AP nearest the DR at the sight's
// time, nearest the fix's estimate run back to it (a later pass), or
// nearest the AP the navigator chose.
enum class ApSource : std::uint8_t { dr, estimate, chosen };

// One line of position as the table method gives it, and its place in the fix.
// (The figures first and the flags last, so that a million lines waste no room.)
// A fix keeps of each line only its place in the fix (LineInFix); the line
// in full is worked again where it is shown (lineOf).
struct LineOfPosition {
  ship::GeoPoint dr;  // DR at the sight's time, the reduction's entry (its work form: workFormOf)
  ship::GeoPoint ap;  // assumed position
  double hcDeg = 0, znDeg = 0;
  double interceptNm = 0;      // toward positive
  ship::GeoPoint apAtFixTime;  // the AP advanced or retired to the common time
  SheetLine inFrame;           // the line at the common time in the frame of the estimate it
                               // was worked from (or of the DR, for a line left out)
  ship::GeoPoint onLine;       // the line's point nearest the fix (or the DR, when no fix)
  double normalDeg = 0;        // the bearing toward the body across the line, at onLine
  double residualNm = 0;       // from the fix to the line, toward the body positive
  double drInterceptNm = 0;    // the intercept worked from the DR itself, toward positive
  ship::GeoPoint gp;           // the body's geographical position (Dec, -GHA)
  LineError methodError;       // what the tables' line is worth at the fix (none for a circle)
  double sigmaNm = 0;          // its standard error before any residual is seen: the
                               // request's sigmaNm (the sextant's) with methodError
  ApSource apSource = ApSource::dr;
  bool toward = false;       // the intercept as the form names it: toward the body, not away
  bool blunder = false;      // its distance from the others' fix stands far beyond theirs
  bool implausible = false;  // |drInterceptNm| beyond implausibleInterceptNm
  bool leftOut = false;      // implausible, and far from the fix of the others: not in the fix
  bool circle = false;       // worked as its circle of position (see circleZenithDistanceDeg):
                             // ap is then the DR itself, hcDeg and znDeg exact there, and
                             // `reduction` holds the intercept alone
};

enum class FixOutcome {
  fix,            // two or more lines that cross
  lineOnly,       // one sight: a line of position, no fix
  parallel,       // the lines do not cut (widest cut below 1 degree): no fix
  unsettled,      // the estimate still moved more than unsettledNm at the last pass: no fix
  farFromSights,  // the common time lies more than farFromSightsSec from every sight: no fix
  noSight         // nothing to work with
};

// What a fix keeps of each line: the figures the summary reads of every
// line (its residual, what it said of the DR, its standard error and how it
// was worked), a few tens of bytes where the whole line is two hundred.
struct LineInFix {
  double residualNm = 0;     // as LineOfPosition's
  double drInterceptNm = 0;  // as LineOfPosition's
  double sigmaNm = 0;        // as LineOfPosition's
  ApSource apSource = ApSource::dr;
  bool blunder = false;      // as LineOfPosition's
  bool implausible = false;  // as LineOfPosition's
  bool leftOut = false;      // as LineOfPosition's
  bool circle = false;       // as LineOfPosition's
  bool weak = false;         // its own error (methodError) is weakLineNm or more
};

// Where a fix last worked its lines from, so that each is worked again
// exactly so: the estimate whose DR run back to the sight's time entered the
// tables (the DR itself for a line left out), the AP's source that pass
// gave, and the point each line's nearest point on the chart is taken from
// (in the estimate's frame: the fix, or the estimate itself when none).
struct LinesWorkedFrom {
  ship::GeoPoint estimate;
  ApSource source = ApSource::dr;
  ship::OffsetNm near;
  // The points half a mile north, south, east and west of the estimate,
  // where every line's run along the track was taken: worked once for all.
  std::array<ship::GeoPoint, 4> stepped{};
};

struct FixResult {
  FixOutcome outcome = FixOutcome::noSight;
  std::vector<LineInFix> lines;  // in the order of the request's sights
  LinesWorkedFrom keptFrom;      // the lines in the fix (or all, when none is left out)
  LinesWorkedFrom leftOutFrom;   // the lines left out
  ship::GeoPoint drAtFixTime;    // the DR at the common time
  ship::GeoPoint position;       // the fix; for one line, the point nearest the DR
  ErrorEllipse ellipse;          // 95 %, for a fix
  double sigmaNm = 0;            // the standard error of a line of weight 1 (the request's sigmaNm,
                                 // or more when the residuals scatter more): the ellipse's
  double sigmaScale = 1;         // sigmaNm over the request's: each line's standard error is its
                                 // own sigmaNm times this
  double widestCutDeg = 0;
  bool poorGeometry = false;                // no two lines cut at 30 degrees or more
  int iterations = 0;                       // reductions of the whole set
  double lastMoveNm = 0;                    // how far the last pass moved the estimate
  almanac::UtcSeconds nearestSightSec = 0;  // the time of the sight nearest the common time
  int linesInFix = 0;                       // the lines not left out
  ship::OffsetNm drToFix;  // from the DR at the common time to the fix: the great-circle
                           // distance along the bearing at the DR, split north and east
};

// True when `position` and `drToFix` hold: a fix, or the one line's point nearest the DR.
inline bool hasPosition(FixOutcome outcome) {
  return outcome == FixOutcome::fix || outcome == FixOutcome::lineOnly;
}

// The lines cut at less than this are parallel for the fix.
inline constexpr double parallelCutDeg = 1.0;
// Geometry is poor when no two lines cut at this or more.
inline constexpr double poorCutDeg = 30.0;
// The sights are reduced again from the fix, and the frame laid again there,
// until a pass moves it no more than settledNm, for at most maxPasses
// passes. A fix near the edge between two APs may go back and forth between
// them by the tables' own error: when the last pass still moved it, but not
// more than unsettledNm, that last fix is given; beyond it, none.
inline constexpr double settledNm = 0.02;
inline constexpr int maxPasses = 12;
inline constexpr double unsettledNm = 1.0;

// A sight closer than this to the zenith is worked as the circle of position
// it is, by spherical trigonometry from the body's geographical position,
// not by the tables: its circle is then under 300 NM in radius, and the
// straight line the tables give, from an AP up to 42 NM away (30' of
// latitude, 30' of longitude), departs from it by up to 3 NM, more than a
// sextant's error; the tables' own Hc loses its accuracy there too (the
// accuracy statement: RMS 0.26' from 80° to 85°, 0.55' from 85° to 88°, 1.6'
// and up to 15.5' above 88°, where Zn means nothing at the body's foot).
// Further from the zenith the line's departure from its circle is carried in
// its standard error instead.
inline constexpr double circleZenithDistanceDeg = 5.0;

// The radius in NM of the circle of equal altitude of a sight observed at
// `hoDeg`: its zenith distance (90° − Ho) in minutes of arc, one NM each;
// 0 for an Ho at or beyond 90° (the observer under the body).
inline double circleRadiusNm(double hoDeg) {
  return (hoDeg < 90.0 ? 90.0 - hoDeg : 0.0) * 60.0;
}

// A running fix carries each line along the track to the common time; a
// fix time more than a day from every sight asks the DR to carry the lines
// further than a DR is trusted (and is most often a mistyped --at), so no
// fix is worked.
inline constexpr double farFromSightsSec = 24 * 3600.0;

// A line whose own error (line_accuracy.h) is this or more is said to be
// weak in the summary: half the sextant's usual 1 NM, where it begins to
// widen the ellipse by a tenth.
inline constexpr double weakLineNm = 0.5;

// An intercept from the DR beyond this is implausible: a DR kept up for a
// day or two is seldom more than a few tens of miles out, and a watch a few
// minutes wrong moves a line by 15' a minute, while a local time logged as
// UTC (an hour or more: 15 degrees of hour angle, up to 900 NM) or the wrong
// body puts a line hundreds or thousands of miles off. Such a sight is
// warned of; it is left out only when the other sights cross in a fix and
// its line passes further than this from that fix too (when every sight is
// far off, or the others agree with it, the DR is what is wrong).
inline constexpr double implausibleInterceptNm = 120.0;

// The work form's fields for a sight worked from `dr` (degrees split into
// whole degrees and minutes, with their names).
SightInputs formInputsFor(const ship::GeoPoint& dr, const SightForFix& sight);

// A line's work form: the fourteen fields and the table figures of its sight
// reduced from the line's DR, as the fix reduced it. A line carries only
// what the fix and its reports use (a million sights are a million lines);
// the form is worked again for whoever shows it.
struct LineWorkForm {
  SightInputs inputs;
  sight::SightReduction reduction;
};
LineWorkForm workFormOf(const LineOfPosition& line, const SightForFix& sight, bool interpolation);

// The fix (or the single line) from the request.
FixResult computeFix(const FixRequest& request);

// The line `i` of `result` in full, worked again from the request's sight as
// the fix last worked it: the same figures, bit for bit; `sight` is the
// request's sight `i`.
LineOfPosition lineOf(const FixRequest& request, const FixResult& result, std::size_t i,
                      const SightForFix& sight);
inline LineOfPosition lineOf(const FixRequest& request, const FixResult& result, std::size_t i) {
  return lineOf(request, result, i, request.sight(i));
}

// What the tables gave line `i` as the fix last worked it, without carrying
// it to the common time or placing it in the fix: the figures of lineOf,
// bit for bit, at a part of its work (a summary of a million lines).
struct LineReduction {
  ship::GeoPoint ap;  // assumed position (the DR itself for a circle)
  double hcDeg = 0, znDeg = 0;
  double interceptNm = 0;  // toward positive
  bool toward = false;
  bool circle = false;
};
LineReduction reductionOf(const FixRequest& request, const FixResult& result, std::size_t i,
                          const SightForFix& sight);

}  // namespace tabrelix::fix

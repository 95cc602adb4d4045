#include "fix/running_fix.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/parallel.h"

namespace tabrelix::fix {

namespace {

// Fewer sights than this are not worth a thread of their own.
constexpr std::size_t sightsPerThread = 4096;

// Whole degrees and minutes of |x| into the form's two fields.
void splitDegrees(double x, double& degrees, double& minutes) {
  const double a = std::fabs(x);
  degrees = std::floor(a);
  minutes = (a - degrees) * 60.0;
}

// Where the line of `lop` (worked from `lop.dr`) lies in the frame of the DR:
// through the intercept point (the AP moved `interceptNm` along the great
// circle of Zn), across that great circle there.
SheetLine lineInDrFrame(const LineOfPosition& lop) {
  const ship::LocalFrame dr(lop.dr), ap(lop.ap);
  const double z = toRadians(lop.znDeg);
  const auto along = [&](double nm) {
    return dr.offsetOf(ap.pointAt({nm * std::cos(z), nm * std::sin(z)}));
  };
  const ship::OffsetNm at = along(lop.interceptNm);
  const ship::OffsetNm before = along(lop.interceptNm - 0.5), beyond = along(lop.interceptNm + 0.5);
  const double un = beyond.northNm - before.northNm, ue = beyond.eastNm - before.eastNm;
  const double length = std::hypot(un, ue);
  return {ship::bearingDeg({un, ue}), (at.northNm * un + at.eastNm * ue) / length};
}

// The body's geographical position: its declination, and its GHA as a
// longitude (west of Greenwich).
ship::GeoPoint geographicalPosition(const SightForFix& s) {
  return {s.decDeg, normalizedLongitudeDeg(-s.ghaDeg)};
}

// The sight reduced by Tables I and II from lop.dr, as on the work form.
void workByTables(LineOfPosition& lop, const SightForFix& s, bool interpolation) {
  const sight::SightReduction form =
      sight::reduceWholeSight(formInputsFor(s.chosenAp.value_or(lop.dr), s), interpolation);
  const sight::ReductionValues& r = form.reduction;
  lop.ap = {r.position.apLat, r.position.apLon};
  lop.hcDeg = r.altitude.hc;
  lop.znDeg = r.azimuth.zn;
  lop.interceptNm = -60.0 * form.intercept.intercept;
  lop.toward = form.intercept.toward;
}

// The sight worked as its circle of position: the circle of 90° - Ho round
// the body's geographical position, by spherical trigonometry from lop.dr
// itself (the distance and bearing of the GP from it are exact in its
// frame). Its line in that frame is the circle's tangent nearest the DR,
// which the passes bring onto the circle at the fix.
void workAsCircle(LineOfPosition& lop, const ship::LocalFrame& drFrame, const SightForFix& s) {
  const ship::OffsetNm toGp = drFrame.offsetOf(lop.gp);
  const double gpNm = ship::distanceNm(toGp);
  const double radiusNm = circleRadiusNm(s.hoDeg);
  lop.ap = lop.dr;
  lop.hcDeg = 90.0 - gpNm / 60.0;
  lop.znDeg = gpNm > 0 ? ship::bearingDeg(toGp) : 0.0;  // at the GP itself any bearing serves
  lop.interceptNm = gpNm - radiusNm;
  lop.toward = lop.interceptNm > 0;
}

// How the DR at a sight's time moves when the estimate at the common time
// moves: the matrix [[nn, ne], [en, ee]] taking NM north and east of the
// estimate to NM north and east of the DR (in the DR's own frame). It is 1
// for sights at the common time; over a long run near a pole, where the
// meridians close up along the track, it shears and turns a little.
struct RunJacobian {
  double nn = 1, ne = 0, en = 0, ee = 1;
};

RunJacobian runJacobian(const ship::LocalFrame& estimate, const ship::LocalFrame& dr,
                        const ship::OffsetNm& run) {
  if (run.northNm == 0 && run.eastNm == 0) return {};
  const auto moved = [&](const ship::OffsetNm& step) {
    const ship::OffsetNm o = dr.offsetOf(ship::movedBy(estimate.pointAt(step), run));
    return o;
  };
  constexpr double stepNm = 0.5;
  const ship::OffsetNm n1 = moved({stepNm, 0}), n0 = moved({-stepNm, 0});
  const ship::OffsetNm e1 = moved({0, stepNm}), e0 = moved({0, -stepNm});
  const RunJacobian j{
      (n1.northNm - n0.northNm) / (2 * stepNm), (e1.northNm - e0.northNm) / (2 * stepNm),
      (n1.eastNm - n0.eastNm) / (2 * stepNm), (e1.eastNm - e0.eastNm) / (2 * stepNm)};
  // A run that ends at a pole (a rhumb line steered into it stops there)
  // takes every nearby estimate to the one point: no matrix carries the line
  // back, and it is carried as at the common time.
  const double det = j.nn * j.ee - j.ne * j.en;
  if (!std::isfinite(det) || std::fabs(det) < 1e-6) return {};
  return j;
}

// Gives `lop` (carried into the estimate's frame, where its AP lies at
// `apCarried`) its standard error and its weight in the fix: the sextant's
// with the tables' own at that altitude and the straight line's departure
// from its circle at the estimate, which lies as far along the line from
// where the line touches its circle (the foot of the AP) as the AP does.
void weigh(LineOfPosition& lop, const ship::OffsetNm& apCarried, double hoDeg,
           const FixRequest& request) {
  const double z = toRadians(lop.inFrame.znDeg);
  const double alongNm = -apCarried.northNm * std::sin(z) + apCarried.eastNm * std::cos(z);
  lop.methodError =
      lop.circle ? LineError{} : tableLineError(hoDeg, alongNm, request.interpolation);
  const double method = lop.methodError.totalNm();
  lop.sigmaNm = std::sqrt(request.sigmaNm * request.sigmaNm + method * method);
  lop.inFrame.weight = std::pow(request.sigmaNm / lop.sigmaNm, 2);
}

// One sight reduced from the DR run back from `estimate` (whose frame is
// `atFixTime`), its line carried to the common time.
LineOfPosition reduceOne(const FixRequest& request, const ship::GeoPoint& estimate,
                         const ship::LocalFrame& atFixTime, const SightForFix& s, ApSource source) {
  LineOfPosition lop;
  const ship::OffsetNm back = ship::runBetween(request.track, request.atSec, s.timeSec);
  lop.dr = ship::movedBy(estimate, back);
  lop.apSource = s.chosenAp ? ApSource::chosen : source;
  lop.gp = geographicalPosition(s);
  const ship::LocalFrame drFrame(lop.dr);
  // The navigator's own AP is worked by the tables, as asked, near the zenith too.
  lop.circle = !s.chosenAp && 90.0 - s.hoDeg < circleZenithDistanceDeg;
  if (lop.circle) {
    workAsCircle(lop, drFrame, s);
  } else {
    workByTables(lop, s, request.interpolation);
  }
  const RunJacobian j = runJacobian(atFixTime, drFrame, back);
  const SheetLine inDr = lop.circle ? SheetLine{lop.znDeg, lop.interceptNm} : lineInDrFrame(lop);
  const double z = toRadians(inDr.znDeg);
  const double un = std::cos(z), ue = std::sin(z);
  // The line u . (J x) = p in the estimate's frame: normal J' u.
  const double nn = j.nn * un + j.en * ue, ne = j.ne * un + j.ee * ue;
  const double scale = std::hypot(nn, ne);
  lop.inFrame = {ship::bearingDeg({nn, ne}), inDr.interceptNm / scale};
  const ship::OffsetNm a = drFrame.offsetOf(lop.ap);
  const double det = j.nn * j.ee - j.ne * j.en;
  const ship::OffsetNm apCarried{(j.ee * a.northNm - j.ne * a.eastNm) / det,
                                 (-j.en * a.northNm + j.nn * a.eastNm) / det};
  lop.apAtFixTime = atFixTime.pointAt(apCarried);
  weigh(lop, apCarried, s.hoDeg, request);
  return lop;
}

// Reduces every sight from the DR at its time, the track run back from
// `estimate` at the common time, and returns the lines, each carried along
// the track to the common time: a position of the estimate lies on the line
// carried when the DR run back from it lies on the sight's own line (the
// line is advanced as the ship ran, in the ship's own north and east), so
// the line worked in the DR's frame is brought into the estimate's frame
// through the run's Jacobian; the AP goes with it.
// The lines are written into `lines`, whose room is used again pass after
// pass; the sights are shared among the cores (each is reduced on its own,
// so the lines are the same however they are shared).
void reduceAllInto(const FixRequest& request, const ship::GeoPoint& estimate, ApSource source,
                   std::vector<LineOfPosition>& lines) {
  lines.resize(request.sights.size());
  const ship::LocalFrame atFixTime(estimate);
  forEachShare(lines.size(), sightsPerThread, [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      // What the line said of the DR, from the first pass, stays with it.
      const double drInterceptNm = lines[i].drInterceptNm;
      const bool implausible = lines[i].implausible;
      lines[i] = reduceOne(request, estimate, atFixTime, request.sights[i], source);
      lines[i].drInterceptNm = drInterceptNm;
      lines[i].implausible = implausible;
    }
  });
}

std::vector<LineOfPosition> reduceAll(const FixRequest& request, const ship::GeoPoint& estimate,
                                      ApSource source) {
  std::vector<LineOfPosition> lines;
  reduceAllInto(request, estimate, source, lines);
  return lines;
}

// The lines as they lie in the frame they were worked in, read in place.
SheetLineAt sheetOf(const std::vector<LineOfPosition>& lines) {
  return [&lines](std::size_t i) -> const SheetLine& { return lines[i].inFrame; };
}

// Sets where `lop` runs on the chart, from its line `inFrame` of `frame`:
// its point nearest `near` (a point of the frame) and the bearing across it there.
void placeOnChart(LineOfPosition& lop, const ship::LocalFrame& frame, const ship::OffsetNm& near) {
  const double z = toRadians(lop.inFrame.znDeg);
  const double un = std::cos(z), ue = std::sin(z);
  const double shift = residualNm(lop.inFrame, near.northNm, near.eastNm);
  const ship::OffsetNm foot{near.northNm + shift * un, near.eastNm + shift * ue};
  lop.onLine = frame.pointAt(foot);
  const ship::OffsetNm toward =
      ship::LocalFrame(lop.onLine).offsetOf(frame.pointAt({foot.northNm + un, foot.eastNm + ue}));
  lop.normalDeg = ship::bearingDeg(toward);
}

// Places every line on the chart from its point nearest `estimate`, the
// lines shared among the cores.
void placeAllOnChart(std::vector<LineOfPosition>& lines, const ship::GeoPoint& estimate) {
  const ship::LocalFrame frame(estimate);
  forEachShare(lines.size(), sightsPerThread, [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) placeOnChart(lines[i], frame, {});
  });
}

// Marks each line whose distance from the fix of all the others stands far
// beyond its own standard error and their scatter (needs four lines: with
// three, any one of them is as far from the crossing of the other two). The
// others' fix comes from the normal equations of all the lines less the
// line's own share, so the whole check is linear in the number of lines.
// A line's weight w is (sigma0 / its standard error)^2.
void flagBlunders(std::vector<LineOfPosition>& lines, double sigma0Nm) {
  const std::size_t n = lines.size();
  if (n < 4) return;
  struct Share {
    double cc, sc, ss, pc, ps, pp;
  };
  // A line's share, worked again where it is wanted rather than held for
  // a million lines (the same figures, bit for bit, each time).
  const auto shareOf = [](const SheetLine& line) {
    const double w = line.weight;
    const double c = std::cos(toRadians(line.znDeg));
    const double s = std::sin(toRadians(line.znDeg));
    const double p = line.interceptNm;
    return Share{w * c * c, w * s * c, w * s * s, w * p * c, w * p * s, w * p * p};
  };
  Share total{0, 0, 0, 0, 0, 0};
  for (const LineOfPosition& line : lines) {
    const Share share = shareOf(line.inFrame);
    total = {total.cc + share.cc, total.sc + share.sc, total.ss + share.ss,
             total.pc + share.pc, total.ps + share.ps, total.pp + share.pp};
  }
  forEachShare(n, sightsPerThread, [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const Share own = shareOf(lines[i].inFrame);
      const double a = total.cc - own.cc, b = total.sc - own.sc, c = total.ss - own.ss;
      const double d = total.pc - own.pc, e = total.ps - own.ps, pp = total.pp - own.pp;
      const SheetFix others = solveNormal({a, b, c}, d, e);
      if (!others.solved) continue;  // the others do not cross
      const double north = others.northNm, east = others.eastNm;
      // The others' weighted sum of squared residuals: pp - 2 x.(d, e) + x' M x.
      const double squares =
          std::max(0.0, pp - 2 * (north * d + east * e) +
                            (a * north * north + 2 * b * north * east + c * east * east));
      const double scatter = std::sqrt(squares / static_cast<double>(n - 3));
      const double distance = std::fabs(residualNm(lines[i].inFrame, north, east));
      lines[i].blunder = distance > 3.0 * lines[i].sigmaNm * std::max(1.0, scatter / sigma0Nm);
    }
  });
}

// How much a line's standard error is taken larger than its own a-priori
// one: 1, or the residuals' weighted scatter against sigma0 when larger
// (needs three lines or more).
double sigmaScale(const std::vector<LineOfPosition>& lines, double sigma0Nm) {
  const std::size_t n = lines.size();
  if (n < 3) return 1.0;
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i)
    squares += lines[i].inFrame.weight * lines[i].residualNm * lines[i].residualNm;
  return std::max(1.0, std::sqrt(squares / static_cast<double>(n - 2)) / sigma0Nm);
}

}  // namespace

SightInputs formInputsFor(const ship::GeoPoint& dr, const SightForFix& sight) {
  SightInputs in;
  splitDegrees(dr.latDeg, in.latDeg, in.latMin);
  in.latName = dr.latDeg < 0 ? "S" : "N";
  splitDegrees(sight.decDeg, in.decDeg, in.decMin);
  in.decName = sight.decDeg < 0 ? "S" : "N";
  splitDegrees(sight.hoDeg, in.hoDeg, in.hoMin);
  in.hoSign = sight.hoDeg < 0 ? "-" : "+";
  const double gha = normalizedDeg(sight.ghaDeg);
  splitDegrees(gha, in.ghaDeg, in.ghaMin);
  splitDegrees(dr.lonDeg, in.lonDeg, in.lonMin);
  in.lonName = dr.lonDeg < 0 ? "W" : "E";
  return in;
}

LineWorkForm workFormOf(const LineOfPosition& line, const SightForFix& sight, bool interpolation) {
  LineWorkForm form;
  form.inputs = formInputsFor(sight.chosenAp.value_or(line.dr), sight);
  if (line.circle) {
    // A circle is worked without the tables: its form holds the intercept alone.
    form.reduction.intercept.intercept = -line.interceptNm / 60.0;
    form.reduction.intercept.toward = line.toward;
  } else {
    form.reduction = sight::reduceWholeSight(form.inputs, interpolation);
  }
  return form;
}

namespace {

// The crossing of `sheet` in its frame: the one line's point nearest the
// centre, or the least-squares fix (not solved for parallel lines).
SheetFix crossing(const std::vector<LineOfPosition>& lines, double widestCut) {
  if (lines.size() == 1) {
    const SheetLine& line = lines.front().inFrame;
    return {true,
            line.interceptNm * std::cos(toRadians(line.znDeg)),
            line.interceptNm * std::sin(toRadians(line.znDeg)),
            {}};
  }
  return widestCut < parallelCutDeg ? SheetFix{} : solveLines(lines.size(), sheetOf(lines));
}

// The fix over every sight of the request, from the DR at the common time;
// `fromDr` are the sights' lines worked from that DR, the first pass's. One
// line gives its point nearest the DR, from that first pass.
FixResult fixOverAll(const FixRequest& request, std::vector<LineOfPosition> fromDr) {
  FixResult result;
  result.drAtFixTime = ship::positionAt(request.track, request.atSec);
  result.sigmaNm = request.sigmaNm;
  if (request.sights.empty()) return result;

  ship::GeoPoint estimate = result.drAtFixTime;
  SheetFix step;
  for (;;) {
    ++result.iterations;
    if (result.iterations == 1)
      result.lines = std::move(fromDr);
    else
      reduceAllInto(request, estimate, ApSource::estimate, result.lines);
    result.widestCutDeg = widestCutDeg(result.lines.size(), sheetOf(result.lines));
    step = crossing(result.lines, result.widestCutDeg);
    if (!step.solved) {
      result.outcome = FixOutcome::parallel;
      placeAllOnChart(result.lines, estimate);
      return result;
    }
    result.lastMoveNm = ship::distanceNm({step.northNm, step.eastNm});
    if (result.lines.size() == 1 || result.lastMoveNm <= settledNm || request.singlePass) break;
    if (result.iterations == maxPasses) {
      if (result.lastMoveNm <= unsettledNm) break;
      result.outcome = FixOutcome::unsettled;
      placeAllOnChart(result.lines, estimate);
      return result;
    }
    estimate = ship::LocalFrame(estimate).pointAt({step.northNm, step.eastNm});
  }
  const ship::LocalFrame frame(estimate);
  result.position = frame.pointAt({step.northNm, step.eastNm});
  result.drToFix = ship::LocalFrame(result.drAtFixTime).offsetOf(result.position);
  forEachShare(result.lines.size(), sightsPerThread,
               [&](std::size_t, std::size_t begin, std::size_t end) {
                 for (std::size_t i = begin; i < end; ++i) {
                   LineOfPosition& lop = result.lines[i];
                   lop.residualNm = residualNm(lop.inFrame, step.northNm, step.eastNm);
                   placeOnChart(result.lines[i], frame, {step.northNm, step.eastNm});
                 }
               });
  if (result.lines.size() == 1) {
    result.outcome = FixOutcome::lineOnly;
    return result;
  }
  result.outcome = FixOutcome::fix;
  result.poorGeometry = result.widestCutDeg < poorCutDeg;
  result.sigmaScale = sigmaScale(result.lines, request.sigmaNm);
  result.sigmaNm = request.sigmaNm * result.sigmaScale;
  result.ellipse = errorEllipse95(step.normal, result.sigmaNm);
  flagBlunders(result.lines, request.sigmaNm);
  return result;
}

// The fix over the sights whose `keep` is set; the lines of the others
// (worked from the DR, in `fromDr`) put back in their places, left out.
FixResult fixOverKept(const FixRequest& request, const std::vector<bool>& keep,
                      const std::vector<LineOfPosition>& fromDr) {
  FixRequest kept = request;
  kept.sights.clear();
  std::vector<LineOfPosition> keptFromDr;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (!keep[i]) continue;
    kept.sights.push_back(request.sights[i]);
    keptFromDr.push_back(fromDr[i]);
  }
  FixResult sub = fixOverAll(kept, std::move(keptFromDr));
  const bool located = hasPosition(sub.outcome);
  const ship::LocalFrame drFrame(ship::positionAt(request.track, request.atSec));
  const ship::OffsetNm drToFix = drFrame.offsetOf(sub.position);
  std::vector<LineOfPosition> lines;
  lines.reserve(keep.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) {
      lines.push_back(std::move(sub.lines[next++]));
    } else {
      lines.push_back(fromDr[i]);
      lines.back().leftOut = true;
      lines.back().residualNm =
          located ? residualNm(fromDr[i].inFrame, drToFix.northNm, drToFix.eastNm) : 0.0;
      placeOnChart(lines.back(), drFrame, located ? drToFix : ship::OffsetNm{});
    }
    lines.back().drInterceptNm = fromDr[i].drInterceptNm;
    lines.back().implausible = fromDr[i].implausible;
  }
  sub.lines = std::move(lines);
  sub.linesInFix = static_cast<int>(kept.sights.size());
  return sub;
}

// The fix over every sight, as fixOverKept with every sight kept; the lines
// worked from the DR are the first pass's, moved rather than copied (a
// million sights are a million lines), and what each says of the DR goes
// with it into the lines of the last pass.
FixResult fixOverEvery(const FixRequest& request, std::vector<LineOfPosition> fromDr) {
  FixResult result = fixOverAll(request, std::move(fromDr));
  result.linesInFix = static_cast<int>(request.sights.size());
  return result;
}

}  // namespace

FixResult computeFix(const FixRequest& request) {
  const ship::GeoPoint dr = ship::positionAt(request.track, request.atSec);
  if (!request.sights.empty()) {
    double nearest = request.sights.front().timeSec;
    for (const SightForFix& s : request.sights)
      if (std::fabs(s.timeSec - request.atSec) < std::fabs(nearest - request.atSec))
        nearest = s.timeSec;
    if (std::fabs(nearest - request.atSec) > farFromSightsSec) {
      FixResult far;
      far.outcome = FixOutcome::farFromSights;
      far.drAtFixTime = dr;
      far.nearestSightSec = nearest;
      far.sigmaNm = request.sigmaNm;
      return far;
    }
  }
  std::vector<LineOfPosition> fromDr = reduceAll(request, dr, ApSource::dr);
  std::vector<bool> plausible(fromDr.size());
  std::size_t plausibleCount = 0;
  for (std::size_t i = 0; i < fromDr.size(); ++i) {
    fromDr[i].drInterceptNm = fromDr[i].inFrame.interceptNm;
    fromDr[i].implausible = std::fabs(fromDr[i].inFrame.interceptNm) > implausibleInterceptNm;
    plausible[i] = !fromDr[i].implausible;
    plausibleCount += plausible[i] ? 1 : 0;
  }
  if (plausibleCount == fromDr.size() || plausibleCount < 2)
    return fixOverEvery(request, std::move(fromDr));
  // The plausible sights alone: unless they cross in a fix, nothing tells
  // the DR from the sights apart, and every sight is kept.
  const FixResult plausibleFix = fixOverKept(request, plausible, fromDr);
  if (plausibleFix.outcome != FixOutcome::fix) return fixOverEvery(request, std::move(fromDr));
  // An implausible line that passes near that fix shows the DR was out, not the sight.
  const ship::OffsetNm drToFix = ship::LocalFrame(dr).offsetOf(plausibleFix.position);
  std::vector<bool> keep = plausible;
  for (std::size_t i = 0; i < fromDr.size(); ++i)
    if (!plausible[i] && std::fabs(residualNm(fromDr[i].inFrame, drToFix.northNm,
                                              drToFix.eastNm)) <= implausibleInterceptNm)
      keep[i] = true;
  if (keep == plausible) return plausibleFix;
  return fixOverKept(request, keep, fromDr);
}

}  // namespace tabrelix::fix

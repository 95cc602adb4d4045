#include "fix/running_fix.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/angles.h"
#include "core/parallel.h"
#include "fix/ap_lines.h"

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

// Where the line of `lop` (worked from `lop.dr`) lies in `dr`, the frame of
// the DR: through the intercept point, across the great circle of Zn there.
SheetLine lineInDrFrame(const LineOfPosition& lop, const ship::LocalFrame& dr) {
  return lineInFrame({lop.ap, lop.znDeg, lop.interceptNm}, dr);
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

// The frame of an estimate at the common time, and the points half a mile
// north, south, east and west of it, where the Jacobian of every sight's run
// is taken: worked once a pass, not once a sight.
constexpr double jacobianStepNm = 0.5;
struct EstimateFrame {
  explicit EstimateFrame(const ship::GeoPoint& estimate)
      : centre(estimate),
        frame(estimate),
        stepped{frame.pointAt({jacobianStepNm, 0}), frame.pointAt({-jacobianStepNm, 0}),
                frame.pointAt({0, jacobianStepNm}), frame.pointAt({0, -jacobianStepNm})} {}
  // The frame of the lines worked from `from`, its points as worked then.
  explicit EstimateFrame(const LinesWorkedFrom& from)
      : centre(from.estimate), frame(from.estimate), stepped(from.stepped) {}
  ship::GeoPoint centre;
  ship::LocalFrame frame;
  std::array<ship::GeoPoint, 4> stepped;  // north, south, east, west
};

RunJacobian runJacobian(const EstimateFrame& estimate, const ship::LocalFrame& dr,
                        const ship::OffsetNm& run) {
  if (run.northNm == 0 && run.eastNm == 0) return {};
  const auto moved = [&](std::size_t k) {
    return dr.offsetOf(ship::movedBy(estimate.stepped[k], run));
  };
  constexpr double stepNm = jacobianStepNm;
  const ship::OffsetNm n1 = moved(0), n0 = moved(1);
  const ship::OffsetNm e1 = moved(2), e0 = moved(3);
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

// One sight reduced from the DR at its time, `back` from `centre` (the
// estimate at the common time): its AP, Hc, Zn and intercept, by the tables
// or as its circle; the line not yet carried to the common time.
LineOfPosition reduceAtDr(const FixRequest& request, const ship::GeoPoint& centre,
                          const ship::OffsetNm& back, const SightForFix& s, ApSource source) {
  LineOfPosition lop;
  lop.dr = ship::movedBy(centre, back);
  lop.apSource = s.chosenAp ? ApSource::chosen : source;
  lop.gp = geographicalPosition(s);
  // The navigator's own AP is worked by the tables, as asked, near the zenith too.
  lop.circle = !s.chosenAp && 90.0 - s.hoDeg < circleZenithDistanceDeg;
  if (lop.circle) {
    workAsCircle(lop, ship::LocalFrame(lop.dr), s);
  } else {
    workByTables(lop, s, request.interpolation);
  }
  return lop;
}

// One sight reduced from the DR run back from the estimate `at`, its line
// carried to the common time.
LineOfPosition reduceOne(const FixRequest& request, const EstimateFrame& at, const SightForFix& s,
                         ApSource source) {
  const ship::LocalFrame& atFixTime = at.frame;
  const ship::OffsetNm back = ship::runBetween(request.track, request.atSec, s.timeSec);
  LineOfPosition lop = reduceAtDr(request, at.centre, back, s, source);
  const ship::LocalFrame drFrame(lop.dr);
  const RunJacobian j = runJacobian(at, drFrame, back);
  const SheetLine inDr =
      lop.circle ? SheetLine{lop.znDeg, lop.interceptNm} : lineInDrFrame(lop, drFrame);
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

// The sights a fix is worked over: the request's, or only those it lists
// in `which` (the fix of the plausible sights), without a copy of them.
struct SightSet {
  const FixRequest& request;
  const std::vector<std::size_t>* which = nullptr;
  std::size_t size() const { return which ? which->size() : request.size(); }
  SightForFix operator[](std::size_t k) const { return request.sight(which ? (*which)[k] : k); }
};

// The lines of one pass as the fix crosses them: each at the common time in
// the frame of the estimate it was worked from, and what the fix keeps of it
// (the line in full is not held: a million sights are a million lines).
struct PassLines {
  std::vector<SheetLine> sheet;
  std::vector<LineInFix> lines;
};

// What the fix keeps of `lop`, newly reduced; what the line said of the DR
// (in the first pass) stays with it from `before`.
LineInFix inFixOf(const LineOfPosition& lop, const LineInFix& before) {
  LineInFix l;
  l.residualNm = lop.residualNm;
  l.drInterceptNm = before.drInterceptNm;
  l.sigmaNm = lop.sigmaNm;
  l.apSource = lop.apSource;
  l.implausible = before.implausible;
  l.circle = lop.circle;
  l.weak = lop.methodError.totalNm() >= weakLineNm;
  return l;
}

// Reduces every sight from the DR at its time, the track run back from
// `estimate` at the common time, and gives the lines, each carried along
// the track to the common time: a position of the estimate lies on the line
// carried when the DR run back from it lies on the sight's own line (the
// line is advanced as the ship ran, in the ship's own north and east), so
// the line worked in the DR's frame is brought into the estimate's frame
// through the run's Jacobian; the AP goes with it.
// The lines are written into `pass`, whose room is used again pass after
// pass; the sights are shared among the cores (each is reduced on its own,
// so the lines are the same however they are shared).
void reduceAllInto(const SightSet& sights, const ship::GeoPoint& estimate, ApSource source,
                   PassLines& pass) {
  pass.sheet.resize(sights.size());
  pass.lines.resize(sights.size());
  const EstimateFrame at(estimate);
  forEachShare(sights.size(), sightsPerThread,
               [&](std::size_t, std::size_t begin, std::size_t end) {
                 for (std::size_t i = begin; i < end; ++i) {
                   const LineOfPosition lop = reduceOne(sights.request, at, sights[i], source);
                   pass.sheet[i] = lop.inFrame;
                   pass.lines[i] = inFixOf(lop, pass.lines[i]);
                 }
               });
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

// Marks each line whose distance from the fix of all the others stands far
// beyond its own standard error and their scatter (needs four lines: with
// three, any one of them is as far from the crossing of the other two). The
// others' fix comes from the normal equations of all the lines less the
// line's own share, so the whole check is linear in the number of lines.
// A line's weight w is (sigma0 / its standard error)^2.
void flagBlunders(PassLines& pass, double sigma0Nm) {
  const std::size_t n = pass.sheet.size();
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
  for (const SheetLine& line : pass.sheet) {
    const Share share = shareOf(line);
    total = {total.cc + share.cc, total.sc + share.sc, total.ss + share.ss,
             total.pc + share.pc, total.ps + share.ps, total.pp + share.pp};
  }
  forEachShare(n, sightsPerThread, [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const Share own = shareOf(pass.sheet[i]);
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
      const double distance = std::fabs(residualNm(pass.sheet[i], north, east));
      pass.lines[i].blunder =
          distance > 3.0 * pass.lines[i].sigmaNm * std::max(1.0, scatter / sigma0Nm);
    }
  });
}

// How much a line's standard error is taken larger than its own a-priori
// one: 1, or the residuals' weighted scatter against sigma0 when larger
// (needs three lines or more).
double sigmaScale(const PassLines& pass, double sigma0Nm) {
  const std::size_t n = pass.sheet.size();
  if (n < 3) return 1.0;
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i)
    squares += pass.sheet[i].weight * pass.lines[i].residualNm * pass.lines[i].residualNm;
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

// The crossing of the pass's lines in their frame: the one line's point
// nearest the centre, or the least-squares fix (not solved for parallel lines).
SheetFix crossing(const PassLines& pass, double widestCut) {
  if (pass.sheet.size() == 1) {
    const SheetLine& line = pass.sheet.front();
    return {true,
            line.interceptNm * std::cos(toRadians(line.znDeg)),
            line.interceptNm * std::sin(toRadians(line.znDeg)),
            {}};
  }
  return widestCut < parallelCutDeg ? SheetFix{} : solveLines(pass.sheet);
}

// The fix over `sights`, from the DR at the common time; `fromDr` are the
// sights' lines worked from that DR, the first pass's. One line gives its
// point nearest the DR, from that first pass.
FixResult fixOverAll(const SightSet& sights, PassLines fromDr) {
  const FixRequest& request = sights.request;
  FixResult result;
  result.drAtFixTime = ship::positionAt(request.track, request.atSec);
  result.sigmaNm = request.sigmaNm;
  if (sights.size() == 0) return result;

  ship::GeoPoint estimate = result.drAtFixTime;
  PassLines pass;
  SheetFix step;
  // Where this pass's lines were worked from, each placed on the chart from `near`.
  const auto workedFrom = [&](const ship::OffsetNm& near) {
    return LinesWorkedFrom{estimate, result.iterations == 1 ? ApSource::dr : ApSource::estimate,
                           near, EstimateFrame(estimate).stepped};
  };
  for (;;) {
    ++result.iterations;
    if (result.iterations == 1)
      pass = std::move(fromDr);
    else
      reduceAllInto(sights, estimate, ApSource::estimate, pass);
    result.widestCutDeg = widestCutDeg(pass.sheet);
    step = crossing(pass, result.widestCutDeg);
    if (!step.solved) {
      result.outcome = FixOutcome::parallel;
      result.keptFrom = workedFrom({});
      result.lines = std::move(pass.lines);
      return result;
    }
    result.lastMoveNm = ship::distanceNm({step.northNm, step.eastNm});
    if (pass.sheet.size() == 1 || result.lastMoveNm <= settledNm || request.singlePass) break;
    if (result.iterations == maxPasses) {
      if (result.lastMoveNm <= unsettledNm) break;
      result.outcome = FixOutcome::unsettled;
      result.keptFrom = workedFrom({});
      result.lines = std::move(pass.lines);
      return result;
    }
    estimate = ship::LocalFrame(estimate).pointAt({step.northNm, step.eastNm});
  }
  const ship::LocalFrame frame(estimate);
  result.position = frame.pointAt({step.northNm, step.eastNm});
  result.drToFix = ship::LocalFrame(result.drAtFixTime).offsetOf(result.position);
  result.keptFrom = workedFrom({step.northNm, step.eastNm});
  for (std::size_t i = 0; i < pass.sheet.size(); ++i)
    pass.lines[i].residualNm = residualNm(pass.sheet[i], step.northNm, step.eastNm);
  if (pass.sheet.size() == 1) {
    result.outcome = FixOutcome::lineOnly;
    result.lines = std::move(pass.lines);
    return result;
  }
  result.outcome = FixOutcome::fix;
  result.poorGeometry = result.widestCutDeg < poorCutDeg;
  result.sigmaScale = sigmaScale(pass, request.sigmaNm);
  result.sigmaNm = request.sigmaNm * result.sigmaScale;
  result.ellipse = errorEllipse95(step.normal, result.sigmaNm);
  flagBlunders(pass, request.sigmaNm);
  result.lines = std::move(pass.lines);
  return result;
}

// The fix over the sights whose `keep` is set; the lines of the others
// (worked from the DR, in `fromDr`) put back in their places, left out.
FixResult fixOverKept(const FixRequest& request, const std::vector<bool>& keep,
                      const PassLines& fromDr) {
  std::vector<std::size_t> which;
  PassLines keptFromDr;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (!keep[i]) continue;
    which.push_back(i);
    keptFromDr.sheet.push_back(fromDr.sheet[i]);
    keptFromDr.lines.push_back(fromDr.lines[i]);
  }
  FixResult sub = fixOverAll({request, &which}, std::move(keptFromDr));
  const bool located = hasPosition(sub.outcome);
  const ship::GeoPoint dr = ship::positionAt(request.track, request.atSec);
  const ship::OffsetNm drToFix = ship::LocalFrame(dr).offsetOf(sub.position);
  std::vector<LineInFix> lines;
  lines.reserve(keep.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) {
      lines.push_back(sub.lines[next++]);
    } else {
      lines.push_back(fromDr.lines[i]);
      lines.back().leftOut = true;
      lines.back().residualNm =
          located ? residualNm(fromDr.sheet[i], drToFix.northNm, drToFix.eastNm) : 0.0;
    }
    lines.back().drInterceptNm = fromDr.lines[i].drInterceptNm;
    lines.back().implausible = fromDr.lines[i].implausible;
  }
  sub.lines = std::move(lines);
  sub.leftOutFrom = {dr, ApSource::dr, located ? drToFix : ship::OffsetNm{},
                     EstimateFrame(dr).stepped};
  sub.linesInFix = static_cast<int>(which.size());
  return sub;
}

// The fix over every sight, as fixOverKept with every sight kept; the lines
// worked from the DR are the first pass's, moved rather than copied, and
// what each says of the DR goes with it into the lines of the last pass.
FixResult fixOverEvery(const FixRequest& request, PassLines fromDr) {
  FixResult result = fixOverAll({request}, std::move(fromDr));
  result.linesInFix = static_cast<int>(request.size());
  return result;
}

}  // namespace

FixResult computeFix(const FixRequest& request) {
  const ship::GeoPoint dr = ship::positionAt(request.track, request.atSec);
  if (request.size() != 0) {
    double nearest = request.sight(0).timeSec;
    for (std::size_t i = 0; i < request.size(); ++i) {
      const double t = request.sight(i).timeSec;
      if (std::fabs(t - request.atSec) < std::fabs(nearest - request.atSec)) nearest = t;
    }
    if (std::fabs(nearest - request.atSec) > farFromSightsSec) {
      FixResult far;
      far.outcome = FixOutcome::farFromSights;
      far.drAtFixTime = dr;
      far.nearestSightSec = nearest;
      far.sigmaNm = request.sigmaNm;
      return far;
    }
  }
  PassLines fromDr;
  reduceAllInto({request}, dr, ApSource::dr, fromDr);
  std::vector<bool> plausible(fromDr.sheet.size());
  std::size_t plausibleCount = 0;
  for (std::size_t i = 0; i < fromDr.sheet.size(); ++i) {
    fromDr.lines[i].drInterceptNm = fromDr.sheet[i].interceptNm;
    fromDr.lines[i].implausible = std::fabs(fromDr.sheet[i].interceptNm) > implausibleInterceptNm;
    plausible[i] = !fromDr.lines[i].implausible;
    plausibleCount += plausible[i] ? 1 : 0;
  }
  if (plausibleCount == fromDr.sheet.size() || plausibleCount < 2)
    return fixOverEvery(request, std::move(fromDr));
  // The plausible sights alone: unless they cross in a fix, nothing tells
  // the DR from the sights apart, and every sight is kept.
  FixResult plausibleFix = fixOverKept(request, plausible, fromDr);
  if (plausibleFix.outcome != FixOutcome::fix) return fixOverEvery(request, std::move(fromDr));
  // An implausible line that passes near that fix shows the DR was out, not the sight.
  const ship::OffsetNm drToFix = ship::LocalFrame(dr).offsetOf(plausibleFix.position);
  std::vector<bool> keep = plausible;
  for (std::size_t i = 0; i < fromDr.sheet.size(); ++i)
    if (!plausible[i] && std::fabs(residualNm(fromDr.sheet[i], drToFix.northNm, drToFix.eastNm)) <=
                             implausibleInterceptNm)
      keep[i] = true;
  if (keep == plausible) return plausibleFix;
  plausibleFix = {};  // its lines let go before the fix of the others is worked
  return fixOverKept(request, keep, fromDr);
}

LineOfPosition lineOf(const FixRequest& request, const FixResult& result, std::size_t i,
                      const SightForFix& sight) {
  const LineInFix& kept = result.lines[i];
  const LinesWorkedFrom& from = kept.leftOut ? result.leftOutFrom : result.keptFrom;
  const EstimateFrame at(from);
  LineOfPosition lop = reduceOne(request, at, sight, from.source);
  lop.residualNm = kept.residualNm;
  lop.drInterceptNm = kept.drInterceptNm;
  lop.blunder = kept.blunder;
  lop.implausible = kept.implausible;
  lop.leftOut = kept.leftOut;
  placeOnChart(lop, at.frame, from.near);
  return lop;
}

LineReduction reductionOf(const FixRequest& request, const FixResult& result, std::size_t i,
                          const SightForFix& sight) {
  const LinesWorkedFrom& from = result.lines[i].leftOut ? result.leftOutFrom : result.keptFrom;
  const ship::OffsetNm back = ship::runBetween(request.track, request.atSec, sight.timeSec);
  const LineOfPosition lop = reduceAtDr(request, from.estimate, back, sight, from.source);
  return {lop.ap, lop.hcDeg, lop.znDeg, lop.interceptNm, lop.toward, lop.circle};
}

}  // namespace tabrelix::fix

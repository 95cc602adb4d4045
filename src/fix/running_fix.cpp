#include "fix/running_fix.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tabrelix::fix {

namespace {

constexpr int maxIterations = 12;

// Whole degrees and minutes of |x| into the form's two fields.
void splitDegrees(double x, double& degrees, double& minutes) {
  const double a = std::fabs(x);
  degrees = std::floor(a);
  minutes = (a - degrees) * 60.0;
}

// Reduces every sight from the DR at its time, the track run back from
// `estimate` at the common time, and returns the lines.
std::vector<LineOfPosition> reduceAll(const FixRequest& request, const GeoPoint& estimate) {
  std::vector<LineOfPosition> lines;
  lines.reserve(request.sights.size());
  for (const SightForFix& s : request.sights) {
    LineOfPosition lop;
    lop.dr = movedBy(estimate, runBetween(request.track, request.atSec, s.timeSec));
    lop.formInputs = formInputsFor(lop.dr, s);
    lop.reduction = sight::reduceWholeSight(lop.formInputs, request.interpolation);
    const sight::ReductionValues& r = lop.reduction.reduction;
    lop.ap = {r.position.apLat, r.position.apLon};
    lop.hcDeg = r.altitude.hc;
    lop.znDeg = r.azimuth.zn;
    lop.interceptNm = -60.0 * lop.reduction.intercept.intercept;
    lop.apAtFixTime = movedBy(lop.ap, runBetween(request.track, s.timeSec, request.atSec));
    lines.push_back(std::move(lop));
  }
  return lines;
}

// The lines as seen on a sheet centred on `estimate`.
std::vector<SheetLine> sheetLines(const std::vector<LineOfPosition>& lines,
                                  const GeoPoint& estimate) {
  std::vector<SheetLine> sheet;
  sheet.reserve(lines.size());
  for (const LineOfPosition& lop : lines) {
    const OffsetNm ap = offsetBetween(estimate, lop.apAtFixTime);
    SheetLine line{lop.znDeg, lop.interceptNm};
    line.interceptNm -= residualNm({lop.znDeg, 0.0}, ap.northNm, ap.eastNm);
    sheet.push_back(line);
  }
  return sheet;
}

// Marks each line whose distance from the fix of all the others stands far
// beyond their own scatter (needs four lines: with three, any one of them
// is as far from the crossing of the other two). The others' fix comes from
// the normal equations of all the lines less the line's own share, so the
// whole check is linear in the number of lines.
void flagBlunders(std::vector<LineOfPosition>& lines, const std::vector<SheetLine>& sheet,
                  double sigmaNm) {
  const std::size_t n = sheet.size();
  if (n < 4) return;
  struct Share {
    double cc, sc, ss, pc, ps, pp;
  };
  std::vector<Share> shares;
  shares.reserve(n);
  Share total{0, 0, 0, 0, 0, 0};
  for (const SheetLine& line : sheet) {
    const double c = std::cos(toRadians(line.znDeg));
    const double s = std::sin(toRadians(line.znDeg));
    const double p = line.interceptNm;
    const Share share{c * c, s * c, s * s, p * c, p * s, p * p};
    shares.push_back(share);
    total = {total.cc + share.cc, total.sc + share.sc, total.ss + share.ss,
             total.pc + share.pc, total.ps + share.ps, total.pp + share.pp};
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Share& own = shares[i];
    const double a = total.cc - own.cc, b = total.sc - own.sc, c = total.ss - own.ss;
    const double d = total.pc - own.pc, e = total.ps - own.ps, pp = total.pp - own.pp;
    const SheetFix others = solveNormal({a, b, c}, d, e);
    if (!others.solved) continue;  // the others do not cross
    const double north = others.northNm, east = others.eastNm;
    // Sum of the others' squared residuals: pp - 2 x.(d, e) + x' M x.
    const double squares =
        std::max(0.0, pp - 2 * (north * d + east * e) +
                          (a * north * north + 2 * b * north * east + c * east * east));
    const double scatter = std::sqrt(squares / static_cast<double>(n - 3));
    const double distance = std::fabs(residualNm(sheet[i], north, east));
    lines[i].blunder = distance > 3.0 * std::max(sigmaNm, scatter);
  }
}

// The standard error of one line: the a-priori value, or the scatter of
// the residuals when it is larger (needs three lines or more).
double lineSigma(const std::vector<LineOfPosition>& lines, double aPriori) {
  const std::size_t n = lines.size();
  if (n < 3) return aPriori;
  double squares = 0;
  for (const LineOfPosition& lop : lines) squares += lop.residualNm * lop.residualNm;
  return std::max(aPriori, std::sqrt(squares / static_cast<double>(n - 2)));
}

}  // namespace

SightInputs formInputsFor(const GeoPoint& dr, const SightForFix& sight) {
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

namespace {

// The fix over every sight of the request, from the DR at the common time;
// `fromDr` are the sights' lines worked from that DR, the first iteration's.
FixResult fixOverAll(const FixRequest& request, std::vector<LineOfPosition> fromDr) {
  FixResult result;
  result.drAtFixTime = positionAt(request.track, request.atSec);
  result.sigmaNm = request.sigmaNm;
  if (request.sights.empty()) return result;

  GeoPoint estimate = result.drAtFixTime;
  std::vector<SheetLine> sheet;
  SheetFix step;
  for (;;) {
    ++result.iterations;
    result.lines = result.iterations == 1 ? std::move(fromDr) : reduceAll(request, estimate);
    sheet = sheetLines(result.lines, estimate);
    result.widestCutDeg = widestCutDeg(sheet);
    if (sheet.size() == 1) {
      const SheetLine& line = sheet.front();
      step = {true,
              line.interceptNm * std::cos(toRadians(line.znDeg)),
              line.interceptNm * std::sin(toRadians(line.znDeg)),
              {}};
    } else {
      step = result.widestCutDeg < parallelCutDeg ? SheetFix{} : solveLines(sheet);
      if (!step.solved) {
        result.outcome = FixOutcome::parallel;
        return result;
      }
    }
    if (sheet.size() == 1 || distanceNm({step.northNm, step.eastNm}) <= reiterateNm) break;
    if (result.iterations == maxIterations) {
      result.outcome = FixOutcome::unsettled;
      return result;
    }
    estimate = movedBy(estimate, {step.northNm, step.eastNm});
  }
  result.position = movedBy(estimate, {step.northNm, step.eastNm});
  result.drToFix = offsetBetween(result.drAtFixTime, result.position);
  for (std::size_t i = 0; i < sheet.size(); ++i)
    result.lines[i].residualNm = residualNm(sheet[i], step.northNm, step.eastNm);
  if (sheet.size() == 1) {
    result.outcome = FixOutcome::lineOnly;
    return result;
  }
  result.outcome = FixOutcome::fix;
  result.poorGeometry = result.widestCutDeg < poorCutDeg;
  result.sigmaNm = lineSigma(result.lines, request.sigmaNm);
  result.ellipse = errorEllipse95(step.normal, result.sigmaNm);
  flagBlunders(result.lines, sheet, request.sigmaNm);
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
  const OffsetNm drToFix = offsetBetween(positionAt(request.track, request.atSec), sub.position);
  std::vector<LineOfPosition> lines;
  lines.reserve(keep.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) {
      lines.push_back(std::move(sub.lines[next++]));
    } else {
      lines.push_back(fromDr[i]);
      lines.back().leftOut = true;
      lines.back().residualNm = located ? residualNm({fromDr[i].znDeg, fromDr[i].drInterceptNm},
                                                     drToFix.northNm, drToFix.eastNm)
                                        : 0.0;
    }
    lines.back().drInterceptNm = fromDr[i].drInterceptNm;
    lines.back().implausible = fromDr[i].implausible;
  }
  sub.lines = std::move(lines);
  sub.linesInFix = static_cast<int>(kept.sights.size());
  return sub;
}

}  // namespace

FixResult computeFix(const FixRequest& request) {
  const GeoPoint dr = positionAt(request.track, request.atSec);
  std::vector<LineOfPosition> fromDr = reduceAll(request, dr);
  const std::vector<SheetLine> atDr = sheetLines(fromDr, dr);
  std::vector<bool> plausible(fromDr.size());
  std::size_t plausibleCount = 0;
  for (std::size_t i = 0; i < fromDr.size(); ++i) {
    fromDr[i].drInterceptNm = atDr[i].interceptNm;
    fromDr[i].implausible = std::fabs(atDr[i].interceptNm) > implausibleInterceptNm;
    plausible[i] = !fromDr[i].implausible;
    plausibleCount += plausible[i] ? 1 : 0;
  }
  const std::vector<bool> all(fromDr.size(), true);
  if (plausibleCount == fromDr.size() || plausibleCount < 2)
    return fixOverKept(request, all, fromDr);
  // The plausible sights alone: unless they cross in a fix, nothing tells
  // the DR from the sights apart, and every sight is kept.
  const FixResult plausibleFix = fixOverKept(request, plausible, fromDr);
  if (plausibleFix.outcome != FixOutcome::fix) return fixOverKept(request, all, fromDr);
  // An implausible line that passes near that fix shows the DR was out, not the sight.
  const OffsetNm drToFix = offsetBetween(dr, plausibleFix.position);
  std::vector<bool> keep = plausible;
  for (std::size_t i = 0; i < fromDr.size(); ++i)
    if (!plausible[i] &&
        std::fabs(residualNm(atDr[i], drToFix.northNm, drToFix.eastNm)) <= implausibleInterceptNm)
      keep[i] = true;
  if (keep == plausible) return plausibleFix;
  return fixOverKept(request, keep, fromDr);
}

}  // namespace tabrelix::fix

#include "fix/sight_runs.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "ship/local_frame.h"

namespace tabrelix::fix {

namespace {

// The body's exact altitude at `timeSec` from the vantage then, for its
// GHA and Dec: 90° less the arc from there to its geographical position.
double computedAltitudeDeg(const RunVantage& vantage, almanac::UtcSeconds timeSec, double ghaDeg,
                           double decDeg) {
  return 90.0 - ship::arcDegrees(vantage.at(timeSec), {decDeg, normalizedLongitudeDeg(-ghaDeg)});
}

// The body's true bearing from the vantage at the sight's time.
double azimuthDeg(const RunVantage& vantage, const PreparedSight& s) {
  const ship::GeoPoint gp{s.figures.decDeg, normalizedLongitudeDeg(-s.figures.ghaDeg)};
  return ship::bearingDeg(ship::LocalFrame(vantage.at(s.logged.timeSec)).offsetOf(gp));
}

// How far the azimuth turns over the sights [begin, end): the widest spread
// of their bearings about the first's.
double swingOf(const SightList& used, std::size_t begin, std::size_t end,
               const RunVantage& vantage) {
  const double first = azimuthDeg(vantage, used[begin]);
  double low = 0, high = 0;
  for (std::size_t k = begin + 1; k < end; ++k) {
    const double turn = angleDifferenceDeg(azimuthDeg(vantage, used[k]), first);
    low = std::min(low, turn);
    high = std::max(high, turn);
  }
  return high - low;
}

// True when the sight `b` of `used` may follow `a` in one run, whose first
// sight is `first` (read from the list figure by figure: a million sights
// are looked through).
bool joins(const SightList& used, std::size_t first, std::size_t a, std::size_t b) {
  const bool runnable = used.timeKind(b) != TimeKind::none && !used.hasApLogged(b);
  return runnable && used.name(b) == used.name(first) && used.limb(b) == used.limb(first) &&
         used.hoLogged(b) == used.hoLogged(first) && used.timeSec(b) >= used.timeSec(a) &&
         used.timeSec(b) - used.timeSec(a) <= runGapSec &&
         used.timeSec(b) - used.timeSec(first) <= runSpanSec;
}

// Flags the sights that stand beyond runFlagArcmin from the fit of the
// others, the worst first, while three or more remain; then the departures
// from the fit of the sights kept.
void fitRun(SightRun& run) {
  RunSights& sights = run.sights;
  std::vector<double> residual;  // Ho - Hc, minutes
  for (std::size_t m = 0; m < sights.size(); ++m)
    residual.push_back((sights.list().hoDeg(sights.at(m)) - sights.fit(m).computedDeg) * 60.0);
  const auto keptMean = [&](std::ptrdiff_t without) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = 0; i < residual.size(); ++i)
      if (!sights.fit(i).flagged && static_cast<std::ptrdiff_t>(i) != without) {
        sum += residual[i];
        ++n;
      }
    return sum / n;
  };
  for (run.kept = sights.size(); run.kept >= runLeastSights;) {
    std::ptrdiff_t worst = -1;
    double worstOff = runFlagArcmin;
    for (std::size_t i = 0; i < residual.size(); ++i) {
      if (sights.fit(i).flagged) continue;
      const double off = std::fabs(residual[i] - keptMean(static_cast<std::ptrdiff_t>(i)));
      if (off > worstOff) {
        worstOff = off;
        worst = static_cast<std::ptrdiff_t>(i);
      }
    }
    if (worst < 0) break;
    sights.fit(static_cast<std::size_t>(worst)).flagged = true;
    --run.kept;
  }
  run.offsetArcmin = keptMean(-1);
  for (std::size_t i = 0; i < residual.size(); ++i)
    sights.fit(i).departureArcmin = residual[i] - run.offsetArcmin;
}

// The run's averaged sight: the mean of its kept sights (time, Hs and each
// correction, GHA unwrapped from the first, Dec), its Ho the run's fit at the
// mean time, as the slope line gives it.
PreparedSight averagedSight(const SightRun& run, const RunVantage& vantage) {
  std::optional<PreparedSight> first;
  double time = 0, hs = 0, gha = 0, dec = 0;
  ship::CorrectionValues c{};
  for (std::size_t m = 0; m < run.sights.size(); ++m) {
    if (run.sights.fit(m).flagged) continue;
    const PreparedSight p = run.sights.sight(m);
    if (!first) first = p;
    time += p.logged.timeSec;
    hs += p.logged.hsDeg;
    gha += first->figures.ghaDeg + angleDifferenceDeg(p.figures.ghaDeg, first->figures.ghaDeg);
    dec += p.figures.decDeg;
    c.indexCorrectionMin += p.corrections.indexCorrectionMin;
    c.dipMin += p.corrections.dipMin;
    c.apparentAltitudeDeg += p.corrections.apparentAltitudeDeg;
    c.refractionMin += p.corrections.refractionMin;
    c.parallaxMin += p.corrections.parallaxMin;
    c.semiDiameterMin += p.corrections.semiDiameterMin;
  }
  const double n = static_cast<double>(run.kept);
  PreparedSight a = *first;
  // The almanac's figures it shows stay the first sight's, its own are the mean.
  if (a.almanacGave && !a.check.held()) a.check.edit().almanacFigures = a.figures;
  if (a.check.held()) a.check.edit().handDifferences.clear();
  a.logged.timeSec = time / n;
  a.logged.hsDeg = hs / n;
  a.figures.ghaDeg = normalizedDeg(gha / n);
  a.figures.decDeg = dec / n;
  a.corrections = {c.indexCorrectionMin / n,
                   c.dipMin / n,
                   c.apparentAltitudeDeg / n,
                   c.refractionMin / n,
                   c.parallaxMin / n,
                   c.semiDiameterMin / n,
                   0,
                   true};
  a.corrections.hoDeg =
      computedAltitudeDeg(vantage, a.logged.timeSec, a.figures.ghaDeg, a.figures.decDeg) +
      run.offsetArcmin / 60.0;
  return a;
}

// The computed rate of change of altitude at the averaged sight's time,
// minutes of arc a minute of time, by a central difference over a minute
// (the GHA moved at the run's own rate).
double rateAt(const SightRun& run, const RunVantage& vantage) {
  const PreparedSight& a = run.averaged;
  const SightList& list = run.sights.list();
  const std::size_t first = run.sights.at(0), last = run.sights.at(run.sights.size() - 1);
  const double span = list.timeSec(last) - list.timeSec(first);
  const double ghaPerSec =
      span > 0 ? angleDifferenceDeg(list.ghaDeg(last), list.ghaDeg(first)) / span : 0.0;
  const double decPerSec = span > 0 ? (list.decDeg(last) - list.decDeg(first)) / span : 0.0;
  const auto at = [&](double dt) {
    return computedAltitudeDeg(vantage, a.logged.timeSec + dt, a.figures.ghaDeg + ghaPerSec * dt,
                               a.figures.decDeg + decPerSec * dt);
  };
  return (at(30) - at(-30)) * 60.0;
}

// Fits `run` seen from `vantage`: each sight's Hc, the flags, the averaged
// sight and its rate.
void fitFrom(SightRun& run, const RunVantage& vantage) {
  const SightList& list = run.sights.list();
  for (std::size_t m = 0; m < run.sights.size(); ++m) {
    const std::size_t k = run.sights.at(m);
    RunSights::Fit& fit = run.sights.fit(m);
    fit.computedDeg = computedAltitudeDeg(vantage, list.timeSec(k), list.ghaDeg(k), list.decDeg(k));
    fit.flagged = false;
  }
  fitRun(run);
  run.averaged = averagedSight(run, vantage);
  run.rateArcminPerMin = rateAt(run, vantage);
  run.fromFix = vantage.fix.has_value();
}

}  // namespace

ship::GeoPoint RunVantage::at(almanac::UtcSeconds timeSec) const {
  if (!fix) return ship::positionAt(track, timeSec);
  return ship::movedBy(*fix, ship::runBetween(track, fixSec, timeSec));
}

RunsFound averageRuns(SightList used, const RunVantage& vantage) {
  // The sights are moved forward in their own list, each run giving its
  // place to its averaged sight: a million sights are not held twice.
  RunsFound out;
  // The sights of every run, in one list the runs share.
  const auto members = std::make_shared<SightList>();
  std::size_t kept = 0;
  out.runOf.reserve(used.size());
  const auto keepOwn = [&](std::size_t i) {
    used.moveWithin(i, kept);
    ++kept;
    out.runOf.push_back(-1);
  };
  for (std::size_t i = 0; i < used.size();) {
    std::size_t end = i + 1;
    while (end < used.size() && joins(used, i, end - 1, end)) ++end;
    if (end - i < runLeastSights || !joins(used, i, i, i)) {
      keepOwn(i++);
      continue;
    }
    const double swing = swingOf(used, i, end, vantage);
    if (swing > runSwingDeg) {
      out.swinging.push_back({kept, end - i, swing});
      for (; i < end; ++i) keepOwn(i);
      continue;
    }
    SightRun run;
    run.swingDeg = swing;
    run.sights = RunSights(members, members->size(), end - i);
    for (std::size_t k = i; k < end; ++k) members->push_back(used[k]);
    fitFrom(run, vantage);
    used.set(kept++, run.averaged);
    out.runOf.push_back(static_cast<std::ptrdiff_t>(out.runs.size()));
    out.runs.push_back(std::move(run));
    i = end;
  }
  used.truncate(kept);
  out.sights = std::move(used);
  if (out.runs.empty()) out.runOf = {};  // no sight of a run: none to tell
  return out;
}

bool refitRuns(SightRuns& runs, const std::vector<std::ptrdiff_t>& runOf, SightList& sights,
               const RunVantage& vantage) {
  bool changed = false;
  for (std::size_t i = 0; i < runOf.size(); ++i) {
    if (runOf[i] < 0) continue;
    SightRun& run = runs[static_cast<std::size_t>(runOf[i])];
    std::vector<bool> flags;
    for (std::size_t m = 0; m < run.sights.size(); ++m) flags.push_back(run.sights.fit(m).flagged);
    const double ho = run.averaged.corrections.hoDeg;
    fitFrom(run, vantage);
    for (std::size_t m = 0; m < run.sights.size(); ++m)
      changed = changed || flags[m] != run.sights.fit(m).flagged;
    changed = changed || std::fabs(run.averaged.corrections.hoDeg - ho) * 60.0 > 0.01;
    sights.set(i, run.averaged);
  }
  return changed;
}

}  // namespace tabrelix::fix

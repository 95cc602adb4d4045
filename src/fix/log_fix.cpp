#include "fix/log_fix.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tabrelix::fix {

Track trackOf(const SightLog& log) {
  return {{log.drLatDeg, log.drLonDeg}, log.drTimeSec, log.courseDeg, log.speedKn, log.changes};
}

LogFix fixOfLog(SightLog log, const BodyLookup& lookup, const LogFixSettings& settings) {
  LogFix run;
  const bool alone = correctionsAlone(log, settings);
  run.log = std::move(log);
  run.sights = prepareSights(std::move(run.log.sights), lookup,
                             alone ? PreparedFor::corrections : PreparedFor::fix);
  run.log.sights.clear();
  run.request.track = trackOf(run.log);
  run.request.interpolation = settings.interpolation;
  run.request.sigmaNm = settings.sigmaNm;
  run.request.singlePass = settings.singlePass || run.log.singlePass;
  if (run.sights.used.empty() || alone) return run;
  double last = run.sights.used.front().logged.timeSec;
  for (const PreparedSight& s : run.sights.used) last = std::max(last, s.logged.timeSec);
  if (settings.runs) {
    RunsFound found = averageRuns(std::move(run.sights.used), run.request.track);
    run.sights.used = std::move(found.sights);
    run.runs = std::move(found.runs);
    run.runOf = std::move(found.runOf);
  } else {
    run.runOf.assign(run.sights.used.size(), -1);
  }
  run.request.sights.reserve(run.sights.used.size());
  for (const PreparedSight& s : run.sights.used) run.request.sights.push_back(s.forFix());
  run.request.atSec = settings.atSec.value_or(run.log.fixTimeSec.value_or(last));
  run.result = computeFix(run.request);
  return run;
}

FaultList everyFaultOf(const SightLog& log, const BodyLookup& lookup, PreparedFor purpose) {
  FaultList faults;
  for (const LogFault& f : log.faults) faults.add(f);
  faults.notKept += log.faultsNotKept;
  // The sights and the bodies of faulty rows are looked up in line order,
  // so that the first faults, the ones shown, are worded first.
  const double anyTime = log.sights.empty() ? 0.0 : log.sights.front().timeSec;
  auto cell = log.bodiesOfFaultyRows.begin();
  const auto checkCellsBefore = [&](int line) {
    for (; cell != log.bodiesOfFaultyRows.end() && cell->line < line; ++cell) {
      const BodyLookupResult found = lookup(cell->body, anyTime);
      if (!found.figures && found.unknownName)
        faults.add({cell->line, "body", found.figures.reason()});
    }
  };
  for (const LoggedSight& s : log.sights) {
    checkCellsBefore(s.line);
    if (const auto refused = refusalOf(s, lookup, purpose))
      faults.add({refused->line, refused->column, refused->reason});
  }
  checkCellsBefore(std::numeric_limits<int>::max());
  return faults;
}

}  // namespace tabrelix::fix

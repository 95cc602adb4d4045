#include "fix/log_fix.h"

#include <algorithm>

namespace tabrelix::fix {

Track trackOf(const SightLog& log) {
  return {{log.drLatDeg, log.drLonDeg}, log.drTimeSec, log.courseDeg, log.speedKn, log.changes};
}

LogFix fixOfLog(const SightLog& log, const BodyLookup& lookup, const LogFixSettings& settings) {
  LogFix run;
  run.log = log;
  run.sights = prepareSights(run.log, lookup);
  run.request.track = trackOf(run.log);
  run.request.interpolation = settings.interpolation;
  run.request.sigmaNm = settings.sigmaNm;
  if (run.sights.used.empty()) return run;
  double last = run.sights.used.front().logged.timeSec;
  for (const PreparedSight& s : run.sights.used) {
    run.request.sights.push_back(s.forFix);
    last = std::max(last, s.logged.timeSec);
  }
  run.request.atSec = settings.atSec.value_or(last);
  run.result = computeFix(run.request);
  return run;
}

std::vector<LogFault> everyFaultOf(const SightLog& log, const BodyLookup& lookup) {
  std::vector<LogFault> faults = log.faults;
  for (const RefusedSight& s : prepareSights(log, lookup).refused)
    faults.push_back({s.line, "body", s.reason});
  const double anyTime = log.sights.empty() ? 0.0 : log.sights.front().timeSec;
  for (const BodyCell& cell : log.bodiesOfFaultyRows) {
    const BodyLookupResult found = lookup(cell.body, anyTime);
    if (!found.figures && found.unknownName) faults.push_back({cell.line, "body", found.fault});
  }
  std::stable_sort(faults.begin(), faults.end(),
                   [](const LogFault& a, const LogFault& b) { return a.line < b.line; });
  return faults;
}

}  // namespace tabrelix::fix

#include "fix/log_fix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include "core/angle_text.h"
#include "core/angles.h"
#include "ship/local_frame.h"

namespace tabrelix::fix {

namespace {

// Polaris's place at `atSec` from the lookup, with the GHA of Aries then
// (its GHA less its SHA); empty when the almanac gives no SHA.
std::optional<std::pair<PolarisPlace, double>> polarisPlaceAt(const BodyLookup& lookup,
                                                              almanac::UtcSeconds atSec) {
  const BodyLookupResult polaris = lookup("Polaris", atSec);
  if (!polaris.figures || !polaris.figures->shaDeg) return std::nullopt;
  const BodyFigures& f = *polaris.figures;
  return std::pair{PolarisPlace{*f.shaDeg, f.decDeg}, normalizedDeg(f.ghaDeg - *f.shaDeg)};
}

// The mean places of Polaris already worked, by year.
using YearMeans = std::map<int, std::optional<PolarisPlace>>;

// The year's mean place of Polaris, worked once a year of the log's
// (twelve look-ups) and kept; none where the almanac has none.
const std::optional<PolarisPlace>& yearMeanOf(int year, const BodyLookup& lookup,
                                              YearMeans& means) {
  const auto known = means.find(year);
  if (known != means.end()) return known->second;
  const auto monthly =
      polarisMonthlyPlaces(year, [&](almanac::UtcSeconds t) -> std::optional<PolarisPlace> {
        const auto place = polarisPlaceAt(lookup, t);
        if (!place) return std::nullopt;
        return place->first;
      });
  return means[year] = monthly ? std::optional(polarisYearMean(*monthly)) : std::nullopt;
}

// A figure to a tenth, "3.9".
std::string tenths(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

// The sight that stands for the parallel of `latDeg` in the fix, at the
// meridian of `lonDeg`: a body on that meridian halfway between the
// parallel and the pole on the side `north` names, whose circle touches the
// parallel there (far from the zenith, so the fix works it by the tables as
// a straight line across the meridian).
void parallelAsSight(double latDeg, bool north, double lonDeg, SightForFix& forFix) {
  forFix.decDeg = (latDeg + (north ? 90.0 : -90.0)) / 2.0;
  forFix.hoDeg = 90.0 - std::fabs(forFix.decDeg - latDeg);
  forFix.ghaDeg = normalizedDeg(-lonDeg);
}

// The latitude of a meridian altitude or a Polaris sight, and the sight
// the fix is given in its place, worked from `vantage`, which may be
// `doubtNm` out; none for a sight of a line of position.
std::optional<LatitudeSight> latitudeOf(const PreparedSight& s, const RunVantage& vantage,
                                        double doubtNm, const BodyLookup& lookup,
                                        SightForFix& forFix, YearMeans& yearMeans) {
  const bool polaris = s.figures.name == "Polaris";
  if (!polaris && s.logged.kind == SightKind::line) return std::nullopt;
  LatitudeSight l;
  const ship::GeoPoint dr = vantage.at(s.logged.timeSec);
  const double ho = s.corrections.hoDeg;
  if (polaris) {
    l.rule = LatitudeSight::Rule::polaris;
    const auto now = polarisPlaceAt(lookup, s.logged.timeSec);
    const auto& mean = yearMeanOf(almanac::utcDateTimeAt(s.logged.timeSec).year, lookup, yearMeans);
    if (!now || !mean) {
      l.refusal = "the almanac has no place of Polaris for this year";
      return l;
    }
    const auto rule = polarisLatitude(ho, now->second, dr.lonDeg, now->first, *mean);
    if (!rule) {
      l.refusal = rule.reason();
      return l;
    }
    l.polaris = *rule;
    l.latitudeDeg = rule->latitudeDeg;
    l.lineZnDeg = 0;
    parallelAsSight(l.latitudeDeg, true, dr.lonDeg, forFix);
    l.standInHoDeg = forFix.hoDeg;
    return l;
  }
  const bool lower = s.logged.kind == SightKind::lowerTransit;
  l.rule = lower ? LatitudeSight::Rule::lowerTransit : LatitudeSight::Rule::meridian;
  l.decDeg = s.figures.decDeg;
  // On the meridian at the sight's time? The hour angle at the DR (or the
  // fix) of that time says how far the rule is out.
  const double lha = normalizedDeg(s.figures.ghaDeg + dr.lonDeg);
  l.fromMeridianDeg = normalizedSignedDeg(lower ? lha - 180.0 : lha);
  l.ruleErrorArcmin = meridianRuleErrorArcmin(dr.latDeg, l.decDeg, l.fromMeridianDeg, lower);
  const std::string where = vantage.fix ? "the fix" : "the DR";
  if (l.ruleErrorArcmin > meridianRuleToleranceArcmin) {
    l.refusal = "the sight was taken " + tenths(std::fabs(l.fromMeridianDeg) * 4.0) +
                " minutes of time " + (l.fromMeridianDeg < 0 ? "before" : "after") + " the " +
                (lower ? "lower transit" : "meridian passage") + " at " + where + " (LHA " +
                degreesMinutes(lha) + "), where the body stands " + tenths(l.ruleErrorArcmin) +
                "' " + (lower ? "above" : "below") + " its meridian altitude: more than the " +
                tenths(meridianRuleToleranceArcmin) + "' the rule is held to";
    return l;
  }
  // Which side of the body the ship is on: the logged bearing says; else the
  // DR, unless the body passes so near the zenith, and the DR so near its
  // declination, that the DR's own error may put it on the wrong side.
  bool north = false;
  if (!lower && s.logged.bearingDeg()) {
    north = std::fabs(angleDifferenceDeg(*s.logged.bearingDeg(), 0.0)) < 90.0;
    l.sideFromBearing = true;
  } else if (!lower) {
    const double zenithNm = (90.0 - ho) * 60.0;
    if (zenithNm < doubtNm && std::fabs(dr.latDeg - l.decDeg) * 60.0 < doubtNm) {
      const auto withNorth = meridianLatitude(ho, l.decDeg, true, false);
      const auto withSouth = meridianLatitude(ho, l.decDeg, false, false);
      l.refusal = "the body passes " + degreesMinutes(90.0 - ho) + " from the zenith and " + where +
                  " lies " + degreesMinutes(std::fabs(dr.latDeg - l.decDeg)) +
                  " from its declination, both within the " + tenths(doubtNm) +
                  (vantage.fix ? " NM of the fix's 95 % ellipse" : " NM a DR may be out") +
                  ", so which side of the body the ship is on is not known: " +
                  (withNorth ? latitudeText(withNorth->latitudeDeg) + " with the body to the north"
                             : std::string()) +
                  (withNorth && withSouth ? ", " : "") +
                  (withSouth ? latitudeText(withSouth->latitudeDeg) + " with it to the south"
                             : std::string()) +
                  " (a bearing_deg logged with the sight tells)";
      return l;
    }
    north = l.decDeg > dr.latDeg;
  }
  const auto rule = meridianLatitude(ho, l.decDeg, north, lower);
  if (!rule) {
    l.refusal = rule.reason();
    return l;
  }
  l.meridian = *rule;
  l.latitudeDeg = rule->latitudeDeg;
  // Below the pole the body bears toward the pole of its name.
  const bool lineNorth = lower ? s.figures.decDeg > 0 : north;
  l.lineZnDeg = lineNorth ? 0 : 180;
  parallelAsSight(l.latitudeDeg, lineNorth, dr.lonDeg, forFix);
  l.standInHoDeg = forFix.hoDeg;
  return l;
}

}  // namespace

double hcAsWorkedDeg(const LogFix& run, std::size_t i, double lineHcDeg) {
  if (i >= run.latitudes.size() || !run.latitudes[i] || !run.latitudes[i]->refusal.empty())
    return lineHcDeg;
  return run.sights.used[i].corrections.hoDeg - (run.latitudes[i]->standInHoDeg - lineHcDeg);
}

std::optional<LoggedApDistances> loggedApDistances(const LogFix& run, std::size_t i) {
  const PreparedSight& s = run.sights.used[i];
  if (!s.logged.apLatDeg() || !s.logged.apLonDeg()) return std::nullopt;
  const ship::GeoPoint ap{*s.logged.apLatDeg(), *s.logged.apLonDeg()};
  const double t = s.logged.timeSec;
  LoggedApDistances d;
  d.fromDrNm = ship::arcDegrees(ap, ship::positionAt(run.request.track, t)) * 60.0;
  if (run.result.outcome == FixOutcome::fix)
    d.fromFixNm =
        ship::arcDegrees(
            ap, RunVantage{run.request.track, run.result.position, run.request.atSec}.at(t)) *
        60.0;
  return d;
}

ship::Track trackOf(const SightLog& log) {
  return {{log.drLatDeg, log.drLonDeg}, log.drTimeSec, log.courseDeg, log.speedKn, log.changes};
}

namespace {

// Gives every used sight to the fix, a latitude sight as the line of its
// latitude (worked from `vantage`), and sets the run's latitudes.
void giveSightsToFix(LogFix& run, const RunVantage& vantage, double doubtNm,
                     const BodyLookup& lookup, YearMeans& yearMeans) {
  const SightList& used = run.sights.used;
  // No latitude sight among them: no list of a million empty places.
  run.latitudes.clear();
  for (std::size_t i = 0; i < used.size(); ++i) {
    // Only Polaris and the meridian altitudes are worked by a rule: the
    // others go to the fix as they are, read from the list figure by figure.
    if (used.name(i) != "Polaris" && used.kind(i) == SightKind::line) continue;
    const PreparedSight s = used[i];
    SightForFix f = s.forFix();
    std::optional<LatitudeSight> latitude = latitudeOf(s, vantage, doubtNm, lookup, f, yearMeans);
    if (!latitude) continue;
    latitude->standIn = f;  // with a refusal, the sight's own line: sightForFix
    if (run.latitudes.empty()) run.latitudes.assign(used.size(), nullptr);
    run.latitudes[i] = std::make_shared<const LatitudeSight>(std::move(*latitude));
  }
}

// The fix of the sights as given (giveSightsToFix), each read from the run
// as the fix wants it rather than copied into the request.
void workFix(LogFix& run) {
  run.request.sights.clear();
  run.request.sightCount = run.sights.used.size();
  run.request.sightAt = [&run](std::size_t i) { return run.sightForFix(i); };
  run.result = computeFix(run.request);
  run.request.sightAt = nullptr;  // the run may be moved: its lines are worked by run.line
}

// True when a latitude sight's working differs between `before` and
// `after`: a rule given or refused, or its latitude moved by a hundredth of
// a minute.
bool latitudesMoved(const std::vector<std::shared_ptr<const LatitudeSight>>& before,
                    const std::vector<std::shared_ptr<const LatitudeSight>>& after) {
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (!before[i]) continue;
    const LatitudeSight& b = *before[i];
    const LatitudeSight& a = *after[i];
    if (b.refusal.empty() != a.refusal.empty() || b.lineZnDeg != a.lineZnDeg ||
        std::fabs(b.latitudeDeg - a.latitudeDeg) * 60.0 > 0.01)
      return true;
  }
  return false;
}

}  // namespace

namespace {

// What the sights of `log` are prepared for, as `settings` ask.
PreparedFor purposeOf(const SightLog& log, const LogFixSettings& settings) {
  return correctionsAlone(log, settings) ? PreparedFor::corrections : PreparedFor::fix;
}

// A sight without a time is a line at the time of the fix, whatever it is
// asked to be.
void timeUntimedAt(almanac::UtcSeconds atSec, PreparedSights& sights) {
  sights.used.timeUntimed(atSec);
  for (RefusedSight& s : sights.refused)
    if (s.logged.time.kind == TimeKind::none) s.logged.timeSec = atSec;
}

// The fix of a log whose sights are prepared.
LogFix fixOfSights(SightLog log, PreparedSights sights, const BodyLookup& lookup,
                   const LogFixSettings& settings);

}  // namespace

LogFix fixOfLog(SightLog log, const BodyLookup& lookup, const LogFixSettings& settings) {
  if (settings.atSec)
    for (LoggedSight& s : log.sights)
      if (s.time.kind == TimeKind::none) s.timeSec = *settings.atSec;
  PreparedSights sights = prepareSights(std::move(log.sights), lookup, purposeOf(log, settings));
  log.sights.clear();
  return fixOfSights(std::move(log), std::move(sights), lookup, settings);
}

PreparedLog readPreparedLog(std::string_view text, const BodyLookup& lookup,
                            const LogFixSettings& settings, bool drGiven) {
  PreparedLog out;
  const SightSink prepareEach = [&](std::vector<LoggedSight>& batch, const SightLog& soFar) {
    // A log with a fault gives no fix: its sights are worked no further.
    if (soFar.faultFound) {
      out.sights = {};
      out.unnamed.clear();
      out.unnamedPlaces.clear();
      return;
    }
    const PreparedFor purpose =
        drGiven && !settings.correctionsAlone ? PreparedFor::fix : purposeOf(soFar, settings);
    for (LoggedSight& s : batch) {
      if (s.body == "?") {  // named once the whole track is read: its place kept
        out.unnamedPlaces.push_back(out.sights.used.size());
        PreparedSight place;
        place.logged.line = s.line;
        out.sights.used.push_back(place);
        out.unnamed.push_back(std::move(s));
        continue;
      }
      prepareSight(std::move(s), lookup, purpose, out.sights);
    }
  };
  out.log = readSightLog(text, prepareEach);
  // The sights without a time have the one the log gives them, as when read whole.
  timeUntimedAt(out.log.untimedSec, out.sights);
  for (LoggedSight& s : out.unnamed)
    if (s.time.kind == TimeKind::none) s.timeSec = out.log.untimedSec;
  return out;
}

void placeNamedSights(PreparedLog& log, const BodyLookup& lookup, const LogFixSettings& settings) {
  if (log.unnamed.empty()) return;
  SightList& used = log.sights.used;
  std::vector<bool> refused(used.size(), false);
  for (std::size_t k = 0; k < log.unnamed.size(); ++k) {
    PreparedSights one;
    prepareSight(std::move(log.unnamed[k]), lookup, purposeOf(log.log, settings), one);
    const std::size_t place = log.unnamedPlaces[k];
    if (!one.used.empty()) {
      used.set(place, one.used[0]);
      continue;
    }
    refused[place] = true;
    auto& list = log.sights.refused;
    const auto at = std::upper_bound(list.begin(), list.end(), one.refused[0].line,
                                     [](int line, const RefusedSight& r) { return line < r.line; });
    list.insert(at, std::move(one.refused[0]));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < used.size(); ++i)
    if (!refused[i]) used.moveWithin(i, kept++);
  used.truncate(kept);
  log.unnamed.clear();
  log.unnamedPlaces.clear();
}

LogFix fixOfPreparedLog(PreparedLog log, const BodyLookup& lookup, const LogFixSettings& settings) {
  if (settings.atSec) timeUntimedAt(*settings.atSec, log.sights);
  return fixOfSights(std::move(log.log), std::move(log.sights), lookup, settings);
}

namespace {

LogFix fixOfSights(SightLog log, PreparedSights sights, const BodyLookup& lookup,
                   const LogFixSettings& settings) {
  LogFix run;
  const bool alone = correctionsAlone(log, settings);
  run.timed = log.timed || settings.atSec.has_value();
  // A log with no time at all has its DR at the time asked for, not run from
  // the clock's epoch.
  if (settings.atSec && !log.timed) log.drTimeSec = *settings.atSec;
  run.log = std::move(log);
  run.sights = std::move(sights);
  run.request.track = trackOf(run.log);
  run.request.interpolation = settings.interpolation;
  run.request.sigmaNm = settings.sigmaNm;
  run.request.singlePass = settings.singlePass || run.log.singlePass;
  if (run.sights.used.empty() || alone) return run;
  double last = run.sights.used.timeSec(0);
  for (std::size_t i = 0; i < run.sights.used.size(); ++i)
    last = std::max(last, run.sights.used.timeSec(i));
  run.request.atSec = settings.atSec.value_or(run.log.fixTimeSec.value_or(last));
  const RunVantage fromDr{run.request.track, std::nullopt, 0};
  if (settings.runs) {
    RunsFound found = averageRuns(std::move(run.sights.used), fromDr);
    run.sights.used = std::move(found.sights);
    run.runs = std::move(found.runs);
    run.runOf = std::move(found.runOf);
    run.swingingRuns = std::move(found.swinging);
  }
  YearMeans yearMeans;
  giveSightsToFix(run, fromDr, drDoubtNm, lookup, yearMeans);
  workFix(run);
  // Worked again from the fix (not with single_pass: every line from the
  // DR alone, as the navigator asked), the fix found again from them each
  // time, so that the fix given is the one of the sights as last worked.
  const auto surerThanTheDr = [&] {
    return run.result.outcome == FixOutcome::fix && run.result.ellipse.semiMajorNm < drDoubtNm;
  };
  for (int pass = 0; pass < laterPasses && !run.request.singlePass &&
                     (!run.runs.empty() || !run.latitudes.empty()) && surerThanTheDr();
       ++pass) {
    const RunVantage fromFix{run.request.track, run.result.position, run.request.atSec};
    const bool runsMoved = refitRuns(run.runs, run.runOf, run.sights.used, fromFix);
    const auto before = std::move(run.latitudes);
    giveSightsToFix(run, fromFix, run.result.ellipse.semiMajorNm, lookup, yearMeans);
    workFix(run);
    if (!runsMoved && !latitudesMoved(before, run.latitudes)) break;
  }
  return run;
}

}  // namespace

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

FaultList everyFaultOfText(std::string_view text, const BodyLookup& lookup,
                           const LogFixSettings& settings) {
  // As everyFaultOf, sight by sight as the log is read again: the bodies of
  // the faulty rows before each sight, then the sight, in line order.
  FaultList found;
  std::optional<double> anyTime;
  std::size_t cell = 0;
  const auto checkCellsBefore = [&](const SightLog& soFar, int line) {
    for (; cell < soFar.bodiesOfFaultyRows.size() && soFar.bodiesOfFaultyRows[cell].line < line;
         ++cell) {
      const BodyCell& c = soFar.bodiesOfFaultyRows[cell];
      const BodyLookupResult body = lookup(c.body, anyTime.value_or(0.0));
      if (!body.figures && body.unknownName) found.add({c.line, "body", body.figures.reason()});
    }
  };
  const SightSink refuseEach = [&](std::vector<LoggedSight>& batch, const SightLog& soFar) {
    const PreparedFor purpose = purposeOf(soFar, settings);
    for (const LoggedSight& s : batch) {
      if (!anyTime) anyTime = s.timeSec;
      checkCellsBefore(soFar, s.line);
      if (const auto refused = refusalOf(s, lookup, purpose))
        found.add({refused->line, refused->column, refused->reason});
    }
  };
  const SightLog log = readSightLog(text, refuseEach);
  checkCellsBefore(log, std::numeric_limits<int>::max());
  FaultList faults;
  for (const LogFault& f : log.faults) faults.add(f);
  faults.notKept += log.faultsNotKept;
  for (LogFault& f : found.kept) faults.add(std::move(f));
  faults.notKept += found.notKept;
  return faults;
}

}  // namespace tabrelix::fix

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

double hcAsWorkedDeg(const LogFix& run, std::size_t i, const LineOfPosition& line) {
  const double hcDeg = line.hcDeg;
  if (i >= run.latitudes.size() || !run.latitudes[i] || !run.latitudes[i]->refusal.empty())
    return hcDeg;
  return run.sights.used[i].corrections.hoDeg - (run.latitudes[i]->standInHoDeg - hcDeg);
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
  run.request.sights.clear();
  run.request.sights.reserve(run.sights.used.size());
  run.latitudes.clear();
  run.latitudes.reserve(run.sights.used.size());
  for (const PreparedSight& s : run.sights.used) {
    SightForFix f = s.forFix();
    std::optional<LatitudeSight> latitude = latitudeOf(s, vantage, doubtNm, lookup, f, yearMeans);
    if (latitude && !latitude->refusal.empty())
      f = s.forFix();  // no latitude: the sight's own line
    run.latitudes.push_back(latitude ? std::make_shared<const LatitudeSight>(std::move(*latitude))
                                     : nullptr);
    run.request.sights.push_back(f);
  }
  // No latitude sight among them: no list of a million empty places.
  if (std::none_of(run.latitudes.begin(), run.latitudes.end(), [](const auto& l) { return l; }))
    run.latitudes = {};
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

LogFix fixOfLog(SightLog log, const BodyLookup& lookup, const LogFixSettings& settings) {
  LogFix run;
  const bool alone = correctionsAlone(log, settings);
  run.timed = log.timed || settings.atSec.has_value();
  // A sight without a time is a line at the time of the fix, whatever it is
  // asked to be; and a log with no time at all has its DR there too, not run
  // from the clock's epoch.
  if (settings.atSec) {
    for (LoggedSight& s : log.sights)
      if (s.time.kind == TimeKind::none) s.timeSec = *settings.atSec;
    if (!log.timed) log.drTimeSec = *settings.atSec;
  }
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
  run.result = computeFix(run.request);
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
    run.result = computeFix(run.request);
    if (!runsMoved && !latitudesMoved(before, run.latitudes)) break;
  }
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

#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "fix/body_lookup.h"
#include "fix/latitude_rules.h"
#include "fix/running_fix.h"
#include "fix/sight_log.h"
#include "fix/sight_preparation.h"
#include "fix/sight_runs.h"

// A sight log worked whole to a fix: its sights prepared (some perhaps
// refused), reduced and crossed at one time.
namespace tabrelix::fix {

// How the navigator asked for the fix to be worked.
struct LogFixSettings {
  std::optional<almanac::UtcSeconds> atSec;  // the common time: before the log's fix_time,
                                             // else the last sight's
  bool interpolation = true;                 // d+b and Hc to tenths of a minute
  double sigmaNm = 1.0;     // the sextant's standard error of a line (each adds the method's own)
  bool singlePass = false;  // as the log's single_pass: every line once, from the DR
  bool correctionsAlone = false;  // Hs to Ho only, no line (as a log without a DR)
  bool runs = true;               // a run of sights of one body averaged into one line
};

// True when the log and the settings ask for the corrections alone.
inline bool correctionsAlone(const SightLog& log, const LogFixSettings& settings) {
  return settings.correctionsAlone || !log.hasDr;
}

// A sight worked for the latitude alone: a meridian altitude by the
// latitude rule, or Polaris by the Polaris rule. Its latitude enters the fix
// as a line of Zn 000° or 180°: the sight is given to the fix as a body on
// the DR's meridian whose circle touches that parallel there.
struct LatitudeSight {
  enum class Rule { meridian, lowerTransit, polaris };
  Rule rule = Rule::meridian;
  std::optional<MeridianLatitude> meridian;  // the latitude rule's working
  std::optional<PolarisLatitude> polaris;    // the Polaris rule's working
  double decDeg = 0;                         // the body's declination (meridian)
  double latitudeDeg = 0;                    // the latitude found
  double lineZnDeg = 0;                      // the line's azimuth in the fix: 0 or 180
  double standInHoDeg = 0;  // the Ho of the body standing for the parallel in the fix
  // A meridian altitude: its hour angle from the meridian of its transit at
  // the DR (or the fix) of its time, east negative, and the rule's error
  // there (meridianRuleErrorArcmin); whether the logged bearing named the side.
  double fromMeridianDeg = 0;
  double ruleErrorArcmin = 0;
  bool sideFromBearing = false;
  std::string refusal;  // why the rule gave no latitude (the sight then a line as any other)
  SightForFix standIn;  // with a latitude: the sight the fix is given in its place
};

struct LogFix {
  SightLog log;           // without faults; its sights moved into `sights`
  bool timed = true;      // the fix has a time: the log's (log.timed), or the one asked for
  PreparedSights sights;  // used[i] gave the request's sight i and result.lines[i]; a run of
                          // sights is one averaged sight there (sight_runs.h)
  SightRuns runs;
  std::vector<std::ptrdiff_t> runOf;  // by used sight: its run in `runs`, or -1 (empty: no runs)
  std::vector<SwingingRun> swingingRuns;  // runs not averaged, their sights each in `sights`
  // latitudes[i] for used[i], or none: held apart, as few sights are worked
  // for latitude (and empty when none is).
  std::vector<std::shared_ptr<const LatitudeSight>> latitudes;
  FixRequest request;
  FixResult result;

  // What the fix is given of used[i]: the sight, or the one standing for
  // its latitude (the request gives its sights so only while the fix is worked).
  SightForFix sightForFix(std::size_t i) const {
    if (i < latitudes.size() && latitudes[i] && latitudes[i]->refusal.empty())
      return latitudes[i]->standIn;
    return sights.used.forFix(i);
  }
  // The line of used[i] in full, as the fix last worked it (lineOf).
  LineOfPosition line(std::size_t i) const { return lineOf(request, result, i, sightForFix(i)); }
  // What the tables gave that line, without the rest of it (reductionOf).
  LineReduction reduction(std::size_t i) const {
    return reductionOf(request, result, i, sightForFix(i));
  }
};

// The Hc of line `i` as the navigator worked it. A latitude sight's line is
// worked in the fix through a body that stands for its parallel; its Hc is
// then the altitude its rule gives at the AP's latitude (the sight's Ho less
// the intercept: for a meridian altitude 90° less the AP's distance from
// the declination, for Polaris the AP's latitude + 1° − a0 − a1 − a2), not
// the stand-in's. Any other line's is the tables' (or the circle's) Hc.
// `lineHcDeg` is the Hc of the line of used[i] (run.line(i) or run.reduction(i)).
double hcAsWorkedDeg(const LogFix& run, std::size_t i, double lineHcDeg);

// An AP the navigator logged more than this from where the ship was (the
// DR, or the fix run back, at the sight's time) is warned of by name: the
// tables' own AP is never more than 42 NM from the DR (30' of latitude and
// of longitude), and a straight line from an AP much further off is not the
// sight's circle where the ship is (most often the AP is mistyped).
inline constexpr double farApNm = 60.0;

// How far a logged AP stands from the DR and from the fix at its sight's time.
struct LoggedApDistances {
  double fromDrNm = 0;
  std::optional<double> fromFixNm;  // none without a fix
  bool far() const { return fromDrNm > farApNm || (fromFixNm && *fromFixNm > farApNm); }
};

// The distances of line `i`'s AP, when the navigator logged one; none otherwise.
std::optional<LoggedApDistances> loggedApDistances(const LogFix& run, std::size_t i);

// The track of the log: the DR, its time, course, speed and later changes.
ship::Track trackOf(const SightLog& log);

// How far a DR may be out: kept up for a day or two it is seldom more than a
// few tens of miles. A meridian altitude whose zenith distance is less than
// this, from a DR no further than this from the body's declination, does not
// tell from the DR which side of the body the ship is on; a fix is surer
// than the DR when its 95 % ellipse is smaller than this.
inline constexpr double drDoubtNm = 30.0;

// The fix from a log without faults (kept in the result: moved in, it is
// not copied). `lookup` gives the bodies. The runs of sights and the
// latitude sights are worked first from the DR; once a fix surer than the
// DR is found they are worked again from it, run back along the track, and
// the fix found again, until they stand still (at most laterPasses times):
// a run's Hc and a meridian altitude's hour angle are then those of where
// the ship was, not of the DR.
inline constexpr int laterPasses = 3;
LogFix fixOfLog(SightLog log, const BodyLookup& lookup, const LogFixSettings& settings);

// A sight log read from its text, each sight prepared as it is read, so
// that a log of a million sights is never held as logged sights: the log's
// settings and faults (no sights), its sights used and refused, and those
// logged with "?" for their body, held apart (each with its place among the
// sights used kept for it) until they are named.
struct PreparedLog {
  SightLog log;
  PreparedSights sights;
  std::vector<LoggedSight> unnamed;        // in line order, each timed as the log reads it
  std::vector<std::size_t> unnamedPlaces;  // unnamed[k]'s place in sights.used
};
// `drGiven`: a DR from elsewhere is to take the log's place, so that its
// sights are prepared for a fix even when the log gives none.
PreparedLog readPreparedLog(std::string_view text, const BodyLookup& lookup,
                            const LogFixSettings& settings, bool drGiven = false);

// Prepares the sights logged with "?" (named since, their body set) and
// puts each in its place among the sights used, or refused.
void placeNamedSights(PreparedLog& log, const BodyLookup& lookup, const LogFixSettings& settings);

// The fix from a log prepared as it was read, its "?" sights placed (as
// fixOfLog of the same log).
LogFix fixOfPreparedLog(PreparedLog log, const BodyLookup& lookup, const LogFixSettings& settings);

// The faults of a faulty log, in line order, the first kFaultsKept of them
// kept and the rest counted: those of its cells, the sights that could not
// be reduced, and the unknown names of bodies on rows with other faults (a
// name is known or not at any time).
FaultList everyFaultOf(const SightLog& log, const BodyLookup& lookup,
                       PreparedFor purpose = PreparedFor::fix);
// The same of a faulty log read again from its text (sight by sight, none
// held), for the sights prepared as `settings` ask.
FaultList everyFaultOfText(std::string_view text, const BodyLookup& lookup,
                           const LogFixSettings& settings);

}  // namespace tabrelix::fix

/*
 * Turns the origin of a sight's time, almanac figures and AP into fixed words and longer texts,
 * and builds the warnings about figures written by hand. The functions keep no state and only read
 * the sights and runs given to them. timeWorkText draws on zoneText and watchErrorText, and
 * apFromText on apSourceName, so a word changed in one of these shows in the longer text too. The
 * warnings run from forEachHandFigureWarning through handDifferenceText to a visitor, and
 * handFigureWarnings is that same walk with a visitor that collects.
 */
#include "cli/fix/line_sources.h"

#include <cmath>
#include <vector>

#include "cli/report_text.h"
#include "core/angle_text.h"
#include "core/angles.h"

namespace tabrelix::cli::fix {

using tabrelix::fix::FigureSource;
using tabrelix::fix::TimeKind;

namespace {

// A clock reading as written, "2026-06-21 23:50:10" (no scale named).
std::string readingText(almanac::UtcSeconds sec) {
  // The first 19 characters are the date and the time to the second; the cut drops the " UTC"
  // behind them, which would be untrue of a zone or watch reading.
  return almanac::formatUtcText(sec).substr(0, 19);
}

// A list of names as "GHA, Dec and SD".
std::string listed(const std::vector<std::string>& names) {
  // Commas alone join the names, as in "GHA, Dec, SD"; an empty list gives an empty text.
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text;
}

}  // namespace

const char* timeSourceName(TimeKind kind) {
  switch (kind) {
    case TimeKind::utc:
      return "utc";
    case TimeKind::zone:
      return "zone time";
    case TimeKind::watch:
      return "watch";
    case TimeKind::none:
      break;
  }
  return "none";
}

const char* timeSourceWord(TimeKind kind) {
  // Only zone time differs between the two vocabularies, "zone time" in one and "zoneTime" in the
  // other.
  return kind == TimeKind::zone ? "zoneTime" : timeSourceName(kind);
}

std::string zoneText(double zoneHours) {
  return almanac::zoneDescriptionText(zoneHours);
}

std::string watchErrorText(double watchErrorSec) {
  // Zero leaves early because the sign test at the end would otherwise call it slow.
  if (watchErrorSec == 0) return "0";
  const double size = std::fabs(watchErrorSec);
  const long whole = static_cast<long>(std::floor(size));
  const double fraction = size - static_cast<double>(whole);
  std::string text;
  if (whole >= 3600) text += std::to_string(whole / 3600) + "h";
  if (whole >= 60) {
    const long m = whole / 60 % 60;
    // Minutes and seconds get a leading zero only behind a larger unit: 3725 s gives "1h02m05s",
    // 244 s "4m04s" and 12 s "12s".
    text += (whole >= 3600 && m < 10 ? "0" : "") + std::to_string(m) + "m";
  }
  const long sec = whole % 60;
  text += (whole >= 60 && sec < 10 ? "0" : "") + std::to_string(sec);
  if (fraction > 0) text += fixed(fraction, 1).substr(1);
  return text + "s " + (watchErrorSec > 0 ? "fast" : "slow");
}

std::string timeWorkText(const tabrelix::fix::LoggedSight& s) {
  const tabrelix::fix::LoggedTime& t = s.time;
  const std::string utc = almanac::formatUtcText(s.timeSec);
  std::string work;
  switch (t.kind) {
    case TimeKind::none:
      return "no time logged: taken at the time of the fix, " + utc;
    case TimeKind::utc:
      return utc;
    case TimeKind::zone:
      work = "ZT " + readingText(t.readingSec) + " + ZD " + zoneText(t.zoneHours);
      break;
    case TimeKind::watch:
      work = "watch " + readingText(t.readingSec) + ", " + watchErrorText(t.watchErrorSec) +
             (t.watchOnZoneTime ? " (on zone time, ZD " + zoneText(t.zoneHours) + ")" : "");
      break;
  }
  work += " = " + utc;
  // Both texts begin with a ten-character date, year first, so comparing them as strings compares
  // them as dates: a reading of 2026-06-21 against 2026-06-22 UTC is the next day at Greenwich.
  const std::string loggedDate = readingText(t.readingSec).substr(0, 10);
  const std::string utcDate = utc.substr(0, 10);
  if (loggedDate != utcDate)
    work += utcDate > loggedDate ? ", the next day at Greenwich" : ", the day before at Greenwich";
  return work;
}

const char* figureSourceName(FigureSource source) {
  return source == FigureSource::hand ? "hand" : "almanac";
}

std::string figuresFromText(const tabrelix::fix::PreparedSight& p) {
  std::vector<std::string> hand, builtIn;
  const bool limbs = p.figures.hasLimbs, parallax = p.figures.hasParallax;
  // A figure by hand is listed in any case, while a built-in one is listed only if it counts for
  // this sight: HP needs parallax and SD needs limbs.
  const auto sort = [&](FigureSource source, const char* name, bool counts) {
    if (source == FigureSource::hand)
      hand.push_back(name);
    else if (counts)
      builtIn.push_back(name);
  };
  sort(p.sources.gha, "GHA", true);
  sort(p.sources.dec, "Dec", true);
  sort(p.sources.hp, "HP", parallax);
  sort(p.sources.sd, "SD", limbs);
  if (hand.empty()) return "built-in almanac";
  std::string text = "hand (" + listed(hand) + ")";
  // The built-in list is added only when almanacFigures() holds as well, so a sight with some
  // figures by hand can still show the hand list alone.
  if (!builtIn.empty() && p.almanacFigures())
    text += ", built-in almanac (" + listed(builtIn) + ")";
  return text;
}

const char* apSourceName(tabrelix::fix::ApSource source) {
  switch (source) {
    case tabrelix::fix::ApSource::dr:
      return "dr";
    case tabrelix::fix::ApSource::estimate:
      return "fix";
    case tabrelix::fix::ApSource::chosen:
      break;
  }
  return "log";
}

std::string apFromText(tabrelix::fix::ApSource source) {
  // The DR is spelled out here because apSourceName gives it in small letters, while "fix" and
  // "log" serve as they are.
  return std::string("the ") +
         (source == tabrelix::fix::ApSource::dr ? "DR" : apSourceName(source));
}

std::string handDifferenceText(const tabrelix::fix::PreparedSight& p,
                               const tabrelix::fix::HandFigureDifference& d) {
  const bool hourAngle = d.figure == "GHA";
  const bool minutes = d.figure == "HP" || d.figure == "SD";
  // HP and SD are held in degrees but shown in minutes of arc, so 0.25 becomes 15.0'; GHA is shown
  // as an angle and whatever remains in the form of a latitude.
  const auto shown = [&](double deg) {
    return minutes     ? fixed(deg * 60.0, 1) + "'"
           : hourAngle ? degreesMinutes(deg)
                       : latitudeText(deg);
  };
  // Hour angles meet again at 360°, so GHA does not use plain subtraction, which would put 359.9°
  // and 0.1° 359.8° apart. The sign is dropped below, where only the size is told.
  const double apart =
      hourAngle ? angleDifferenceDeg(d.handDeg, d.almanacDeg) : d.handDeg - d.almanacDeg;
  return "Warning: line " + std::to_string(p.logged.line) + " (" + p.figures.name + "): the " +
         d.figure + " written by hand, " + shown(d.handDeg) + ", is " +
         (minutes ? fixed(std::fabs(apart) * 60.0, 1) + "'" : degreesMinutes(std::fabs(apart))) +
         " from the built-in almanac's " + shown(d.almanacDeg) + " at " +
         almanac::formatUtcText(p.logged.timeSec) +
         ": a line of the printed almanac misread, or the wrong time? The figure written is used.";
}

void forEachHandFigureWarning(const tabrelix::fix::LogFix& run,
                              const std::function<void(const std::string&)>& visit) {
  const auto add = [&](const tabrelix::fix::PreparedSight& s) {
    for (const tabrelix::fix::HandFigureDifference& d : s.handDifferences())
      visit(handDifferenceText(s, d));
  };
  for (std::size_t i = 0; i < run.sights.used.size(); ++i) {
    // A runOf entry of zero or more is an index into run.runs, and the warnings then come from
    // that run's own sights instead of the used entry. A negative entry, or a place past the end
    // of runOf, means a sight standing alone.
    if (i < run.runOf.size() && run.runOf[i] >= 0) {
      for (const auto& m : run.runs[static_cast<std::size_t>(run.runOf[i])].sights) add(m.sight);
    } else if (run.sights.used.hasHandCheck(i)) {  // only hand figures differ
      add(run.sights.used[i]);
    }
  }
}

std::vector<std::string> handFigureWarnings(const tabrelix::fix::LogFix& run) {
  std::vector<std::string> warnings;
  forEachHandFigureWarning(run, [&](const std::string& w) { warnings.push_back(w); });
  return warnings;
}

}  // namespace tabrelix::cli::fix

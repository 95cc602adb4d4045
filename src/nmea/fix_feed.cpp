/*
 * Turns a celestial fix into plotter sentences, either once as it stood or as one second of a
 * running feed. Both paths first build an EstimatedPosition, hand it to the sentence writers, and
 * close with a text sentence for the navigator.
 */
#include "nmea/fix_feed.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"

namespace tabrelix::nmea {

namespace {

// "0527" of a time, its hours and minutes (UTC).
std::string hoursMinutes(almanac::UtcSeconds sec) {
  const almanac::UtcDateTime t = almanac::utcDateTimeAt(std::floor(sec));
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", t.hour, t.minute);
  return text;
}

// The fix where it was, at its own time, along the course it was steered.
EstimatedPosition atFix(const FixToFeed& f) {
  // The leg in force at the fix's time gives course and speed, whatever the ship steered later.
  const ship::TrackLeg leg = ship::legAt(f.track, f.fixTimeSec);
  return {f.fix, f.fixTimeSec, leg.courseDeg, leg.speedKn, false};
}

}  // namespace

std::string fixName(almanac::UtcSeconds fixTimeSec) {
  return "CELFIX " + hoursMinutes(fixTimeSec);
}

std::string drName(almanac::UtcSeconds fixTimeSec) {
  return "DR " + hoursMinutes(fixTimeSec);
}

std::string fixSentences(const FixToFeed& f, std::optional<FeedAs> as) {
  const EstimatedPosition p = atFix(f);
  char ellipse[64];
  // An axis has two ends, so its bearing is folded into 000 to 179 after rounding: 250 is written
  // 070, and 179.6 rounds to 180 and is written 000.
  std::snprintf(ellipse, sizeof ellipse, " 95 PCT %.1f X %.1f NM %03ld", f.ellipseMajorNm,
                f.ellipseMinorNm, std::lround(normalizedDeg(f.ellipseAxisDeg)) % 180);
  std::string out;
  // An empty `as` differs from both values, so it passes this test and the next and gets both
  // forms.
  if (as != FeedAs::target) out += ownShipSentences(p);
  if (as != FeedAs::own) out += targetSentence(p, fixName(f.fixTimeSec));
  if (!as) {
    out += waypointSentence(f.fix, fixName(f.fixTimeSec));
    out += waypointSentence(f.drAtFix, drName(f.fixTimeSec));
  }
  return out + textSentence("CELESTIAL FIX " + hoursMinutes(f.fixTimeSec) + "Z" + ellipse);
}

FeedSecond feedSecond(const FixToFeed& f, almanac::UtcSeconds nowSec, FeedAs as) {
  FeedSecond second;
  second.ageSec = nowSec - f.fixTimeSec;
  const ship::RhumbLineEnd dr = ship::carriedOnRhumbLines(f.track, f.fix, f.fixTimeSec, nowSec);
  const ship::TrackLeg leg = ship::legAt(f.track, nowSec);
  // The age counts in either direction: a fix more than four hours ahead of the clock is stale
  // too. Exactly four hours is still fresh.
  const bool tooOld = std::fabs(second.ageSec) > staleAfterSec;
  second.reachesPole = dr.reachesPole && !tooOld;  // the age is the reason first
  second.position = {dr.at, nowSec, leg.courseDeg, leg.speedKn, dr.reachesPole || tooOld};
  // The target is named by the fix's time, not by `nowSec`, so its name stays the same from second
  // to second.
  second.sentences = as == FeedAs::own ? ownShipSentences(second.position)
                                       : targetSentence(second.position, fixName(f.fixTimeSec));
  const std::string fromFix =
      drAgeText(second.ageSec) + " FROM CELESTIAL FIX " + hoursMinutes(f.fixTimeSec) + "Z";
  const std::string text = second.reachesPole      ? "STALE DR AT THE POLE " + fromFix
                           : second.position.stale ? "STALE DR " + fromFix
                                                   : "DR " + fromFix;
  second.sentences += textSentence(text);
  return second;
}

std::string drAgeText(double ageSec) {
  const double minutes = std::floor(std::fabs(ageSec) / 60.0);
  char text[48];
  // The minus starts at a whole minute, so -59 s reads "0 H 00 MIN" without a sign, while -330 s
  // reads "-0 H 05 MIN".
  std::snprintf(text, sizeof text, "%s%.0f H %02.0f MIN", ageSec <= -60 ? "-" : "",
                std::floor(minutes / 60.0), std::fmod(minutes, 60.0));
  return text;
}

}  // namespace tabrelix::nmea

// The sight log as a navigator's notebook: Ho for Hs, a printed almanac's own
// figures, corrections alone, the AP of one's choice and one pass, times as
// zone time or by a watch, and the fix time; each against figures worked here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cells/log_values.h"
#include "fix/log_fix.h"
#include "fix/sight_log.h"

namespace tabrelix::fix {
namespace {

double utc(const char* text) {
  return *cells::readUtcTime(text);
}

// A small almanac of figures chosen here: a Sun whose GHA runs at 15° an
// hour from 180° at 2026-06-21 12:00 UTC, a Moon of HP 59.6', and a star.
BodyLookupResult made(std::string_view body, double timeSec) {
  BodyFigures f;
  f.name = std::string(body);
  if (body == "Sun") {
    f.ghaDeg = std::fmod(180.0 + (timeSec - utc("2026-06-21 12:00")) / 240.0 + 720.0, 360.0);
    f.decDeg = 23.4375;
    f.semiDiameterDeg = 15.75 / 60.0;
    f.horizontalParallaxDeg = 0.15 / 60.0;
    f.hasLimbs = f.hasParallax = true;
  } else if (body == "Moon") {
    f.ghaDeg = 100.0;
    f.decDeg = -5.0;
    f.semiDiameterDeg = 16.25 / 60.0;
    f.horizontalParallaxDeg = 59.6 / 60.0;
    f.hasLimbs = f.hasParallax = f.isMoon = true;
  } else if (body == "Vega") {
    f.ghaDeg = 290.0;
    f.decDeg = 38.8;
  } else {
    return {Failure{"not a body"}, true};
  }
  return {f, {}};
}

SightLog read(const std::string& text) {
  SightLog log = readSightLog(text);
  EXPECT_TRUE(log.faults.empty()) << (log.faults.empty() ? ""
                                                         : formatLogFault("log", log.faults[0]));
  return log;
}

// A degree figure written so that it reads back as the same double.
std::string exact(double deg) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", deg);
  return text;
}

const std::string dr = "dr_lat,40 00.0 N\ndr_lon,30 00.0 W\neye_m,0\n";

// Zone time and a watch, fast and slow, each turned into UTC: ZT + ZD = UT,
// and a watch's error fast taken off. Worked by hand: ZT 22:30 on the 21st in
// zone +5 is 03:30 on the 22nd at Greenwich; ZT 08:00 on the 22nd in zone -10
// is 22:00 on the 21st; a watch 4m04s fast reading 03:34:04 says 03:30:00; one
// 1m10s slow reading 03:28:50 says 03:30:00; a watch on zone time (+5) 2m fast
// reading 22:32:00 says 22:30 ZT, 03:30 UTC on the 22nd.
TEST(NotebookLog, ZoneTimeAndWatchToUtc) {
  struct Case {
    const char* settings;
    const char* column;
    const char* cell;
    const char* utc;
    TimeKind kind;
  };
  for (const Case& c : {
           Case{"zone,+5\n", "time_zt", "2026-06-21 22:30", "2026-06-22 03:30", TimeKind::zone},
           Case{"zone,-10\n", "time_zt", "2026-06-22 08:00", "2026-06-21 22:00", TimeKind::zone},
           Case{"zone,-5:30\n", "time_zt", "2026-06-22 05:00", "2026-06-21 23:30", TimeKind::zone},
           Case{"watch_error,4m04s fast\n", "time_watch", "2026-06-22 03:34:04", "2026-06-22 03:30",
                TimeKind::watch},
           Case{"watch_error,1m 10s slow\n", "time_watch", "2026-06-22 03:28:50",
                "2026-06-22 03:30", TimeKind::watch},
           Case{"zone,+5\nwatch_error,2m fast\nwatch_keeps,zone\n", "time_watch",
                "2026-06-21 22:32", "2026-06-22 03:30", TimeKind::watch},
       }) {
    SCOPED_TRACE(std::string(c.settings) + c.cell);
    const SightLog log =
        read(dr + c.settings + "body," + c.column + ",hs\nVega," + c.cell + ",30\n");
    ASSERT_EQ(log.sights.size(), 1u);
    EXPECT_EQ(log.sights[0].timeSec, utc(c.utc));
    EXPECT_EQ(log.sights[0].time.kind, c.kind);
  }
}

// A change of course logged in zone time is a change at its UTC.
TEST(NotebookLog, ChangeOfCourseInZoneTime) {
  const SightLog log = read(dr +
                            "zone,+5\ndr_time,2026-06-21 20:00\nbody,time_zt,hs,course_deg\n"
                            ",2026-06-21 16:30,,120\nVega,2026-06-21 17:00,30,\n");
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].startSec, utc("2026-06-21 21:30"));
  EXPECT_EQ(log.changes[0].courseDeg, 120);
}

// The faults of times as logged: a zone time with no zone, a watch with no
// error, two times on one row, a zone without its sign.
TEST(NotebookLog, TimeFaults) {
  struct Case {
    const char* text;
    const char* fault;
  };
  for (const Case& c : {
           Case{"body,time_zt,hs\nVega,2026-06-21 22:30,30\n", "5: time_zt: a zone time with no"},
           Case{"body,time_watch,hs\nVega,2026-06-21 22:30,30\n",
                "5: time_watch: a watch time with no watch error"},
           Case{"zone,+5\nbody,time_utc,time_zt,hs\nVega,2026-06-21 22:30,2026-06-21 17:30,30\n",
                "6: time_zt: more than one time"},
           Case{"zone,5\nbody,time_zt,hs\nVega,2026-06-21 22:30,30\n", "4: zone: '5' has no sign"},
           Case{"watch_error,4m04s\nbody,time_watch,hs\nVega,2026-06-21 22:30,30\n",
                "4: watch_error: '4m04s' is not a watch error"},
           Case{"fix_zt,2026-06-21 22:00\nbody,time_utc,hs\nVega,2026-06-21 22:30,30\n",
                "4: fix_zt: a zone time with no zone"},
       }) {
    SCOPED_TRACE(c.text);
    const SightLog log = readSightLog(dr + c.text);
    ASSERT_FALSE(log.faults.empty());
    const std::string said = formatLogFault("f", log.faults.front());
    EXPECT_EQ(said.rfind(std::string("f:") + c.fault, 0), 0u) << said;
  }
}

// A zone setting that cannot be read is one fault: not one more at the DR's
// zone time, the fix's and every zone-time row that would have used it.
TEST(NotebookLog, ABadZoneIsOneFaultNotOneAZoneTime) {
  for (const char* zone : {"zone,+25\n", "zone,5\n"}) {
    SCOPED_TRACE(zone);
    const SightLog log = readSightLog(
        dr + zone +
        "dr_zt,2026-06-21 19:00\nfix_zt,2026-06-21 20:30\nwatch_error,0\nwatch_keeps,zone\n"
        "body,time_zt,time_watch,hs\nVega,2026-06-21 20:20,,30\nDeneb,2026-06-21 20:22,,40\n"
        "Altair,,2026-06-21 20:24,50\n");
    ASSERT_EQ(log.faults.size(), 1u) << formatLogFault("f", log.faults.back());
    EXPECT_EQ(log.faults[0].column, "zone");
    EXPECT_EQ(log.faultsNotKept, 0u);
  }
}

// Ho logged is used as it stands: no correction, and the same line as the
// Hs whose corrections give that Ho.
TEST(NotebookLog, HoIsUsedAsItStands) {
  const std::string sights =
      "eye_m,3\nie_min,1.5 on\nbody,time_utc,hs,limb\n"
      "Sun,2026-06-21 14:00,60 00.0,lower\n";
  const LogFix fromHs = fixOfLog(read("dr_lat,40 00.0 N\ndr_lon,30 00.0 W\n" + sights), made, {});
  ASSERT_EQ(fromHs.sights.used.size(), 1u);
  const double ho = fromHs.sights.used[0].corrections.hoDeg;
  const LogFix fromHo =
      fixOfLog(read(dr + "body,time_utc,ho\nSun,2026-06-21 14:00," + exact(ho) + "\n"), made, {});
  ASSERT_EQ(fromHo.sights.used.size(), 1u);
  const auto c = fromHo.sights.used[0].corrections;
  EXPECT_EQ(c.hoDeg, ho);
  EXPECT_EQ(c.dipMin, 0);
  EXPECT_EQ(c.refractionMin, 0);
  EXPECT_EQ(c.semiDiameterMin, 0);
  EXPECT_EQ(fromHo.line(0).interceptNm, fromHs.line(0).interceptNm);
  EXPECT_EQ(fromHo.line(0).hcDeg, fromHs.line(0).hcDeg);
  // Hs and Ho on one row, or neither, is a fault.
  EXPECT_FALSE(
      readSightLog(dr + "body,time_utc,hs,ho\nVega,2026-06-21 14:00,30,30\n").faults.empty());
  EXPECT_FALSE(readSightLog(dr + "body,time_utc,hs,ho\nVega,2026-06-21 14:00,,\n").faults.empty());
}

// Hand figures equal to the built-in almanac's give the same line to the
// bit; a hand GHA 1°10' off is warned of with both figures, and used.
TEST(NotebookLog, HandFiguresUsedAndChecked) {
  const char* when = "2026-06-21 14:00";
  const BodyFigures sun = *made("Sun", utc(when)).figures;
  const std::string head = dr + "body,time_utc,hs,limb,gha,dec,hp,sd\n";
  const LogFix builtIn = fixOfLog(read(head + "Sun," + when + ",60 00.0,lower,,,,\n"), made, {});
  const LogFix byHand = fixOfLog(read(head + "Sun," + when + ",60 00.0,lower," + exact(sun.ghaDeg) +
                                      "," + exact(sun.decDeg) + " N,0.15,15.75\n"),
                                 made, {});
  ASSERT_EQ(byHand.sights.used.size(), 1u);
  const PreparedSight& hand = byHand.sights.used[0];
  EXPECT_TRUE(hand.sources.anyHand());
  EXPECT_TRUE(hand.handDifferences().empty());
  EXPECT_EQ(hand.corrections.hoDeg, builtIn.sights.used[0].corrections.hoDeg);
  const LineOfPosition a = builtIn.line(0);
  const LineOfPosition b = byHand.line(0);
  EXPECT_EQ(a.hcDeg, b.hcDeg);
  EXPECT_EQ(a.znDeg, b.znDeg);
  EXPECT_EQ(a.interceptNm, b.interceptNm);
  EXPECT_EQ(a.ap.lonDeg, b.ap.lonDeg);
  EXPECT_EQ(byHand.result.position.latDeg, builtIn.result.position.latDeg);
  EXPECT_EQ(byHand.result.position.lonDeg, builtIn.result.position.lonDeg);

  // The almanac's GHA at 14:00 is 210°00.0'; 211°10.0' written is 1°10' off.
  const LogFix misread =
      fixOfLog(read(head + "Sun," + when + ",60 00.0,lower,211 10.0,,,\n"), made, {});
  const PreparedSight& m = misread.sights.used[0];
  ASSERT_EQ(m.handDifferences().size(), 1u);
  EXPECT_EQ(m.handDifferences()[0].figure, "GHA");
  EXPECT_NEAR(m.handDifferences()[0].handDeg, 211 + 10.0 / 60, 1e-12);
  EXPECT_NEAR(m.handDifferences()[0].almanacDeg, 210.0, 1e-12);
  EXPECT_NEAR(m.figures.ghaDeg, 211 + 10.0 / 60, 1e-12);
  EXPECT_EQ(m.sources.dec, FigureSource::almanac);
  // Within a minute is the printed almanac's rounding: no warning.
  const LogFix rounded =
      fixOfLog(read(head + "Sun," + when + ",60 00.0,lower,210 00.9,,,\n"), made, {});
  EXPECT_TRUE(rounded.sights.used[0].handDifferences().empty());
}

// A star's GHA from its SHA and GHA Aries; a line from hand figures needs
// no time, nor checks against anything.
TEST(NotebookLog, StarFromShaAndALineWithoutTime) {
  const SightLog log = read(dr + "body,hs,sha,gha_aries,dec\nVega,30,80 40.0,300 20.0,38 48.0 N\n");
  ASSERT_EQ(log.sights.size(), 1u);
  EXPECT_EQ(log.sights[0].time.kind, TimeKind::none);
  EXPECT_NEAR(*log.sights[0].hand().ghaDeg, 21.0, 1e-12);  // 381°00' less a circle
  const LogFix line = fixOfLog(log, made, {});
  ASSERT_EQ(line.sights.used.size(), 1u);
  EXPECT_FALSE(line.sights.used[0].almanacFigures());
  EXPECT_EQ(line.result.outcome, FixOutcome::lineOnly);
  // With no time the Sun's SD and HP must be written too.
  const SightLog sun = read(dr + "body,hs,limb,gha,dec\nSun,30,lower,20,10 N\n");
  const LogFix refused = fixOfLog(sun, made, {});
  ASSERT_EQ(refused.sights.refused.size(), 1u);
  EXPECT_NE(refused.sights.refused[0].reason.find("sd and hp"), std::string::npos)
      << refused.sights.refused[0].reason;
}

// Corrections alone, from a log without a DR: Hs to Ho worked by hand with
// the almanac's formulas. Height of eye 0 and no index error, so Ha = Hs.
// At Ha 45°: refraction 0.0167° / tan(45° + 7.32 / 49.32) = 0.99684' in the
// standard air (10 °C, 1010 hPa: 0.28 x 1010 / 283 = 0.999293), 0.99613'.
// Vega: Ho = 45° - 0.99613' = 44°59.00387'. The Moon's lower limb with HP
// 59.6' and SD 16.2' written (no time): parallax 59.6' cos 45° = 42.14356',
// SD augmented by 1 + sin 59.6' sin 45° = 1.0122589: 16.39859'; Ho = 45° +
// (42.14356 + 16.39859 - 0.99613)' = 45°57.54602'.
TEST(NotebookLog, CorrectionsAlone) {
  const SightLog log = read(
      "eye_m,0\nbody,time_utc,hs,limb,hp,sd\n"
      "Vega,,45 00.0,,,\n"
      "Moon,,45 00.0,lower,59.6,16.2\n"
      "Sun,2026-06-21 14:00,45 00.0,lower,,\n");
  EXPECT_FALSE(log.hasDr);
  const LogFix run = fixOfLog(log, made, {});
  ASSERT_EQ(run.sights.used.size(), 3u);
  EXPECT_TRUE(run.result.lines.empty());
  EXPECT_NEAR(run.sights.used[0].corrections.hoDeg * 60, 45 * 60 - 0.99613, 0.0005);
  EXPECT_NEAR(run.sights.used[1].corrections.hoDeg * 60, 45 * 60 + 57.54602, 0.0005);
  // The Sun's SD 15.75' from the almanac at its time: Ho = 45° + 15.75' +
  // 0.15' cos 45° - 0.99613' = 45°14.85994'.
  EXPECT_NEAR(run.sights.used[2].corrections.hoDeg * 60, 45 * 60 + 14.85994, 0.0005);
}

// The AP of the navigator's choice is where the tables are entered, at every
// pass; one pass from the DR gives each line from the DR's AP and the fix
// from that one crossing.
TEST(NotebookLog, ChosenApAndOnePass) {
  const std::string log = dr +
                          "body,time_utc,hs,limb,ap_lat,ap_lon\n"
                          "Sun,2026-06-21 14:00,55 00.0,lower,40 N,30 00.0 W\n"
                          "Sun,2026-06-21 17:00,45 00.0,lower,,\n"
                          "Vega,2026-06-21 17:00,40 00.0,,,\n";
  const LogFix iterated = fixOfLog(read(log), made, {});
  ASSERT_EQ(iterated.result.lines.size(), 3u);
  const LineOfPosition chosen = iterated.line(0);
  EXPECT_EQ(chosen.apSource, ApSource::chosen);
  EXPECT_EQ(chosen.ap.latDeg, 40);
  EXPECT_EQ(chosen.ap.lonDeg, -30);  // GHA 210° and 30°W: LHA 180°, whole
  EXPECT_GT(iterated.result.iterations, 1);
  EXPECT_EQ(iterated.result.lines[1].apSource, ApSource::estimate);

  LogFixSettings once;
  once.singlePass = true;
  const LogFix single = fixOfLog(read(log), made, once);
  EXPECT_EQ(single.result.iterations, 1);
  EXPECT_EQ(single.result.lines[1].apSource, ApSource::dr);
  EXPECT_EQ(single.line(0).ap.lonDeg, -30);
  // The DR at 17:00 stands where it did (no course, no speed): the line's AP
  // is the tables' nearest it, 40°N and the longitude of a whole LHA.
  EXPECT_EQ(single.line(2).ap.latDeg, 40);
  EXPECT_EQ(single.line(2).dr.lonDeg, -30);
  // single_pass as a setting does the same.
  EXPECT_EQ(fixOfLog(read("single_pass,yes\n" + log), made, {}).result.iterations, 1);
}

// The fix time as a setting, in UTC or zone time; --at still wins.
TEST(NotebookLog, FixTimeSetting) {
  const std::string sights = "body,time_utc,hs\nVega,2026-06-21 17:00,40\n";
  EXPECT_EQ(fixOfLog(read(dr + "fix_time,2026-06-21 18:00\n" + sights), made, {}).request.atSec,
            utc("2026-06-21 18:00"));
  EXPECT_EQ(
      fixOfLog(read(dr + "zone,+2\nfix_zt,2026-06-21 16:30\n" + sights), made, {}).request.atSec,
      utc("2026-06-21 18:30"));
  EXPECT_EQ(read(dr + "zone,+2\ndr_zt,2026-06-21 14:00\n" + sights).drTimeSec,
            utc("2026-06-21 16:00"));
  LogFixSettings at;
  at.atSec = utc("2026-06-21 19:00");
  EXPECT_EQ(fixOfLog(read(dr + "fix_time,2026-06-21 18:00\n" + sights), made, at).request.atSec,
            utc("2026-06-21 19:00"));
}

}  // namespace
}  // namespace tabrelix::fix

namespace tabrelix::fix {
namespace {

// The made-up Sun's exact altitude from 40°N 30°W at `timeSec`, worked here
// by the cosine formula: sin H = sin φ sin δ + cos φ cos δ cos LHA.
double sunAltitudeDeg(double timeSec) {
  constexpr double r = 3.14159265358979323846 / 180;
  const BodyFigures sun = *made("Sun", timeSec).figures;
  const double lat = 40 * r, dec = sun.decDeg * r, lha = (sun.ghaDeg - 30) * r;
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha)) /
         r;
}

// A run of five Sun sights a minute apart from 01:00 UTC, logged as Ho: the
// exact altitude plus `offsetMin` (the line's intercept) and each sight's own
// error in minutes.
std::string runLog(double offsetMin, const double (&errorMin)[5]) {
  std::string log = dr + "body,time_utc,ho\n";
  for (int k = 0; k < 5; ++k) {
    char time[32];
    std::snprintf(time, sizeof time, "2026-06-22 01:%02d:00", k);
    log += "Sun," + std::string(time) + "," +
           exact(sunAltitudeDeg(utc(time)) + (offsetMin + errorMin[k]) / 60.0) + "\n";
  }
  return log + "Vega,2026-06-22 01:10,40\n";
}

// The slope fit finds a 4' blunder in a run of five, leaves a clean run
// alone, and gives the run to the fix as one sight at its mean time whose Ho
// is the exact altitude then plus the run's intercept. The rate is the Sun's
// computed one: a central difference of the formula above over a minute.
TEST(NotebookLog, RunsOfSights) {
  const double clean[5] = {0.3, -0.2, 0.1, -0.3, 0.1};
  const LogFix good = fixOfLog(read(runLog(2.0, clean)), made, {});
  ASSERT_EQ(good.runs.size(), 1u);
  ASSERT_EQ(good.sights.used.size(), 2u);  // the run's average and Vega
  const SightRun& run = good.runs[0];
  EXPECT_EQ(run.kept, 5u);
  for (const RunSight& s : run.sights) EXPECT_FALSE(s.flagged);
  EXPECT_NEAR(run.offsetArcmin, 2.0, 1e-6);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(run.sights[k].departureArcmin, clean[k], 1e-6);
  const double mean = utc("2026-06-22 01:02");
  EXPECT_NEAR(run.averaged.logged.timeSec, mean, 1e-6);
  EXPECT_NEAR(run.averaged.corrections.hoDeg * 60, sunAltitudeDeg(mean) * 60 + 2.0, 1e-6);
  EXPECT_NEAR(run.rateArcminPerMin, (sunAltitudeDeg(mean + 30) - sunAltitudeDeg(mean - 30)) * 60,
              1e-6);
  EXPECT_EQ(good.runOf, (std::vector<std::ptrdiff_t>{0, -1}));

  const double blunder[5] = {0.3, -0.2, 4.0, -0.3, 0.1};
  const LogFix bad = fixOfLog(read(runLog(2.0, blunder)), made, {});
  ASSERT_EQ(bad.runs.size(), 1u);
  const SightRun& b = bad.runs[0];
  EXPECT_EQ(b.kept, 4u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(b.sights[k].flagged, k == 2) << k;
  EXPECT_NEAR(b.offsetArcmin, 2.0 - 0.025, 1e-6);  // the mean of the four kept
  EXPECT_NEAR(b.sights[2].departureArcmin, 4.025, 1e-6);
  EXPECT_NEAR(b.averaged.logged.timeSec, utc("2026-06-22 01:02:00"), 1e-6);  // 0, 1, 3, 4

  // --no-runs keeps every sight its own line.
  LogFixSettings separate;
  separate.runs = false;
  const LogFix apart = fixOfLog(read(runLog(2.0, blunder)), made, separate);
  EXPECT_TRUE(apart.runs.empty());
  EXPECT_EQ(apart.result.lines.size(), 6u);
}

}  // namespace
}  // namespace tabrelix::fix

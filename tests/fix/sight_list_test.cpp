// The used sights held as the few figures each was prepared from: every kind
// of sight a log can hold is given back exactly as it was put in, bit for
// bit, and the figures read alone are the whole sight's.
#include "fix/sight_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fix/prepared_sight.h"
#include "fix/sight_log.h"

namespace tabrelix::fix {
namespace {

// A small almanac: the Sun and the Moon with their discs, a star with its
// SHA; any other name is no body.
BodyLookupResult made(std::string_view body, double timeSec) {
  BodyFigures f;
  f.name = body == "vega" ? "Vega" : std::string(body);  // the almanac's spelling
  f.ghaDeg = std::fmod(100.0 + timeSec / 240.0, 360.0);
  if (body == "Sun" || body == "Moon") {
    f.decDeg = body == "Sun" ? 23.4375 : -5.125;
    f.semiDiameterDeg = (body == "Sun" ? 15.75 : 16.25) / 60.0;
    f.horizontalParallaxDeg = (body == "Sun" ? 0.15 : 59.6) / 60.0;
    f.hasLimbs = f.hasParallax = true;
    f.isMoon = body == "Moon";
  } else if (body == "Vega" || body == "vega") {
    f.decDeg = 38.8;
    f.shaDeg = 80.5 + timeSec * 1e-9;
  } else {
    return {Failure{"not a body"}, true};
  }
  return {f, {}};
}

bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool same(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

void expectSameFigures(const BodyFigures& a, const BodyFigures& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_TRUE(same(a.ghaDeg, b.ghaDeg) && same(a.decDeg, b.decDeg) &&
              same(a.semiDiameterDeg, b.semiDiameterDeg) &&
              same(a.horizontalParallaxDeg, b.horizontalParallaxDeg) && same(a.shaDeg, b.shaDeg));
  EXPECT_EQ(a.isMoon, b.isMoon);
  EXPECT_EQ(a.hasLimbs, b.hasLimbs);
  EXPECT_EQ(a.hasParallax, b.hasParallax);
}

// Every field of two prepared sights alike, bit for bit.
void expectSameSight(const PreparedSight& a, const PreparedSight& b) {
  SCOPED_TRACE("line " + std::to_string(b.logged.line));
  const LoggedSight &x = a.logged, &y = b.logged;
  EXPECT_EQ(x.line, y.line);
  EXPECT_EQ(x.limbWritten, y.limbWritten);
  EXPECT_EQ(x.kind, y.kind);
  EXPECT_EQ(x.body, y.body);
  EXPECT_TRUE(same(x.timeSec, y.timeSec));
  EXPECT_TRUE(same(x.time.readingSec, y.time.readingSec) &&
              same(x.time.zoneHours, y.time.zoneHours) &&
              same(x.time.watchErrorSec, y.time.watchErrorSec));
  EXPECT_EQ(x.time.kind, y.time.kind);
  EXPECT_EQ(x.time.watchOnZoneTime, y.time.watchOnZoneTime);
  EXPECT_TRUE(same(x.hsDeg, y.hsDeg) && same(x.hoDeg, y.hoDeg));
  EXPECT_TRUE(x.sextant == y.sextant);  // eye, index error, air, limb, horizon
  EXPECT_EQ(x.notes.held(), y.notes.held());
  EXPECT_TRUE(same(x.hand().ghaDeg, y.hand().ghaDeg) && same(x.hand().decDeg, y.hand().decDeg) &&
              same(x.hand().shaDeg, y.hand().shaDeg) &&
              same(x.hand().ghaAriesDeg, y.hand().ghaAriesDeg) &&
              same(x.hand().hpDeg, y.hand().hpDeg) && same(x.hand().sdDeg, y.hand().sdDeg));
  EXPECT_TRUE(same(x.apLatDeg(), y.apLatDeg()) && same(x.apLonDeg(), y.apLonDeg()) &&
              same(x.bearingDeg(), y.bearingDeg()));
  expectSameFigures(a.figures, b.figures);
  EXPECT_EQ(a.sources.gha, b.sources.gha);
  EXPECT_EQ(a.sources.dec, b.sources.dec);
  EXPECT_EQ(a.sources.hp, b.sources.hp);
  EXPECT_EQ(a.sources.sd, b.sources.sd);
  EXPECT_EQ(a.almanacGave, b.almanacGave);
  ASSERT_EQ(a.check.held(), b.check.held());
  if (a.check.held()) {
    expectSameFigures(a.check->almanacFigures, b.check->almanacFigures);
    ASSERT_EQ(a.handDifferences().size(), b.handDifferences().size());
    for (std::size_t i = 0; i < a.handDifferences().size(); ++i) {
      EXPECT_EQ(a.handDifferences()[i].figure, b.handDifferences()[i].figure);
      EXPECT_TRUE(same(a.handDifferences()[i].handDeg, b.handDifferences()[i].handDeg));
    }
  }
  const ship::CorrectionValues &c = a.corrections, &d = b.corrections;
  EXPECT_TRUE(same(c.indexCorrectionMin, d.indexCorrectionMin) && same(c.dipMin, d.dipMin) &&
              same(c.apparentAltitudeDeg, d.apparentAltitudeDeg) &&
              same(c.refractionMin, d.refractionMin) && same(c.parallaxMin, d.parallaxMin) &&
              same(c.semiDiameterMin, d.semiDiameterMin) && same(c.hoDeg, d.hoDeg));
  EXPECT_EQ(c.reducible, d.reducible);
  EXPECT_EQ(c.halved, d.halved);
}

// A log of every kind of sight: UTC, a name in another case, figures by
// hand (one misread), an AP and a bearing of one's own, zone and watch
// times, Ho for Hs, a meridian altitude, a sight of its own eye and air,
// and a line of hand figures with no time.
const char* const everyKind =
    "dr_lat,40 N\ndr_lon,30 W\ndr_time,2026-06-21 12:00\neye_m,3\nie_min,1.2 on\n"
    "zone,+2\nwatch_error,1m04s fast\n"
    "body,time_utc,time_zt,time_watch,hs,ho,limb,kind,eye_m,temp_c,ap_lat,ap_lon,bearing_deg,"
    "gha,dec,hp,sd\n"
    "Sun,2026-06-21 14:00,,,60 00.0,,lower,,,,,,,,,,\n"
    "vega,2026-06-21 14:01,,,40 00.0,,,,,,,,,,,,\n"
    "Moon,2026-06-21 14:02,,,30 00.0,,upper,,,,,,,131 12.0,5 07.5 S,59.6,16.25\n"
    "Vega,2026-06-21 14:03,,,40 01.0,,,,,,40 N,29 W,64,,,,\n"
    "Sun,,2026-06-21 12:04,,60 10.0,,lower,,,,,,,,,,\n"
    "Vega,,,2026-06-21 14:06:04,40 02.0,,,,,,,,,,,,\n"
    "Vega,2026-06-21 14:07,,,,40 03.5,,,,,,,,,,,\n"
    "Sun,2026-06-21 14:08,,,73 20.0,,lower,meridian,,,,,,,,,\n"
    "Vega,2026-06-21 14:09,,,40 04.0,,,,12.5,-3,,,,,,,\n"
    "Vega,,,,40 05.0,,,,,,,,,290,38 48 N,,\n";

// Each sight of everyKind made ready by hand, as the preparation would make
// it (the list is not asked to tell a good sight from a bad one): the
// almanac's figures, the hand ones with their check where the row gave
// them, and the corrections by the preparation's rule.
std::vector<PreparedSight> everyKindPrepared() {
  const SightLog log = readSightLog(everyKind);
  EXPECT_TRUE(log.faults.empty()) << (log.faults.empty() ? ""
                                                         : formatLogFault("log", log.faults[0]));
  std::vector<PreparedSight> sights;
  for (const LoggedSight& s : log.sights) {
    PreparedSight p;
    p.logged = s;
    p.figures = *made(s.body, s.timeSec).figures;
    p.almanacGave = s.time.kind != TimeKind::none;
    if (s.hand().any()) {
      HandCheck& check = p.check.edit();
      check.almanacFigures = p.figures;
      if (s.hand().ghaDeg) {
        check.handDifferences.push_back({"GHA", *s.hand().ghaDeg, p.figures.ghaDeg});
        p.figures.ghaDeg = *s.hand().ghaDeg;
        p.sources.gha = FigureSource::hand;
      }
      if (s.hand().hpDeg) {
        p.figures.horizontalParallaxDeg = *s.hand().hpDeg;
        p.sources.hp = FigureSource::hand;
      }
    }
    p.corrections = preparedCorrections(p.logged, p.figures);
    sights.push_back(p);
  }
  return sights;
}

TEST(SightList, GivesBackEverySightAsPutIn) {
  std::vector<PreparedSight> put = everyKindPrepared();
  ASSERT_EQ(put.size(), 10u);
  // A sight by an artificial horizon, and one by a short one.
  for (const auto& [horizon, nm] :
       {std::pair{ship::Horizon::artificial, 0.0}, std::pair{ship::Horizon::shortHorizon, 1.5}}) {
    PreparedSight s = put[0];
    s.logged.line += 100;
    s.logged.sextant.heightOfEyeM = 0;
    s.logged.sextant.horizon = horizon;
    s.logged.sextant.shortHorizonNm = nm;
    s.corrections = preparedCorrections(s.logged, s.figures);
    put.push_back(s);
  }
  SightList list;
  for (const PreparedSight& s : put) list.push_back(s);
  ASSERT_EQ(list.size(), put.size());
  for (std::size_t i = 0; i < put.size(); ++i) {
    expectSameSight(list[i], put[i]);
    // The figures read alone are the whole sight's.
    EXPECT_EQ(list.line(i), put[i].logged.line);
    EXPECT_TRUE(same(list.timeSec(i), put[i].logged.timeSec));
    EXPECT_TRUE(same(list.hoDeg(i), put[i].corrections.hoDeg));
    EXPECT_EQ(list.timeKind(i), put[i].logged.time.kind);
    EXPECT_EQ(list.kind(i), put[i].logged.kind);
    EXPECT_EQ(list.hoLogged(i), put[i].logged.hoDeg.has_value());
    EXPECT_EQ(list.name(i), put[i].figures.name);
    EXPECT_EQ(list.hasHandCheck(i), put[i].check.held());
    EXPECT_EQ(list.hasApLogged(i), put[i].logged.apLatDeg().has_value());
    EXPECT_EQ(list.sources(i).hp, put[i].sources.hp);
    const SightForFix a = list.forFix(i), b = put[i].forFix();
    EXPECT_TRUE(same(a.timeSec, b.timeSec) && same(a.hoDeg, b.hoDeg) && same(a.ghaDeg, b.ghaDeg) &&
                same(a.decDeg, b.decDeg));
    EXPECT_EQ(a.chosenAp.has_value(), b.chosenAp.has_value());
  }
  // The log's kinds are all there to be given back.
  EXPECT_TRUE(put[1].logged.body == "vega" && put[1].figures.name == "Vega");
  EXPECT_TRUE(put[2].check.held() && put[3].logged.notes.held());
  EXPECT_EQ(put[4].logged.time.kind, TimeKind::zone);
  EXPECT_EQ(put[5].logged.time.kind, TimeKind::watch);
  EXPECT_TRUE(put[6].logged.hoDeg && put[7].logged.kind == SightKind::meridian);
  EXPECT_NE(put[8].logged.sextant.heightOfEyeM, put[9].logged.sextant.heightOfEyeM);
  EXPECT_EQ(put[9].logged.time.kind, TimeKind::none);
}

// A sight taken with an artificial horizon (its angle halved, no dip) or a
// short one (its own dip) comes back with that horizon and its corrections,
// beside one of the sea horizon with the same air: its Ho is not worked
// again as the sea horizon's.
TEST(SightList, GivesBackTheHorizonOfEachSight) {
  PreparedSight sea = everyKindPrepared()[0];
  PreparedSight artificial = sea, shore = sea;
  artificial.logged.sextant.horizon = ship::Horizon::artificial;
  artificial.logged.sextant.heightOfEyeM = 0;
  shore.logged.sextant.horizon = ship::Horizon::shortHorizon;
  shore.logged.sextant.shortHorizonNm = 1.0;
  for (PreparedSight* p : {&artificial, &shore})
    p->corrections = preparedCorrections(p->logged, p->figures);
  ASSERT_TRUE(artificial.corrections.halved);
  ASSERT_LT(shore.corrections.dipMin, sea.corrections.dipMin);
  SightList list;
  for (const PreparedSight* p : {&sea, &artificial, &shore, &sea}) list.push_back(*p);
  expectSameSight(list[0], sea);
  expectSameSight(list[1], artificial);
  expectSameSight(list[2], shore);
  expectSameSight(list[3], sea);
}

// An averaged sight's corrections are its run's mean, not what its Hs
// gives: set in a sight's place, it comes back with them; sights moved
// forward and the list cut keep their own parts; sights without a time are
// given the fix's.
TEST(SightList, KeepsCorrectionsOfItsOwnAndMovesSightsWhole) {
  const std::vector<PreparedSight> sights = everyKindPrepared();
  SightList list;
  for (const PreparedSight& s : sights) list.push_back(s);
  PreparedSight averaged = sights[0];
  averaged.corrections.refractionMin = -0.6125;
  averaged.corrections.hoDeg = 60.123456789;
  averaged.check.edit().almanacFigures = averaged.figures;
  list.set(3, averaged);
  expectSameSight(list[3], averaged);
  EXPECT_TRUE(same(list.hoDeg(3), 60.123456789));
  list.set(3, sights[3]);  // and back: its own corrections again, its notes with it
  expectSameSight(list[3], sights[3]);

  list.moveWithin(3, 1);
  list.moveWithin(9, 2);
  list.truncate(3);
  ASSERT_EQ(list.size(), 3u);
  expectSameSight(list[0], sights[0]);
  expectSameSight(list[1], sights[3]);
  PreparedSight untimed = sights[9];
  ASSERT_EQ(untimed.logged.time.kind, TimeKind::none);
  list.timeUntimed(1234.5);
  untimed.logged.timeSec = 1234.5;
  expectSameSight(list[2], untimed);
  expectSameSight(list[0], sights[0]);  // a timed sight keeps its own
}

}  // namespace
}  // namespace tabrelix::fix

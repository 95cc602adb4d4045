#include "drill/practice_sights.h"

#include <cmath>

#include "core/angles.h"
#include "core/constants.h"
#include "core/numeric.h"
#include "drill/seeded_random.h"
#include "fix/almanac_lookup.h"
#include "plan/sight_plan.h"
#include "ship/horizon.h"
#include "ship/preset.h"
#include "ship/ship_settings.h"

namespace tabrelix::drill {

namespace {

// Draws before a region and a range that give no twilight are given up.
constexpr int kDraws = 200;
// The time between two sights of the set, as a navigator takes them.
constexpr double kSightIntervalSec = 180;

// A longitude of the region, which may run across the 180th meridian.
double drawLongitude(SeededRandom& random, double westDeg, double eastDeg) {
  const double width = eastDeg >= westDeg ? eastDeg - westDeg : eastDeg + 360 - westDeg;
  return normalizedLongitudeDeg(westDeg + random.uniform(0, width));
}

// The DR's offset from the truth: 5 to 20 NM, at least `leastNm` both north
// or south and east or west, so that neither the DR's latitude nor its
// longitude at any sight reads as the true position's.
ship::OffsetNm drawDrOffset(SeededRandom& random, double leastNm) {
  for (;;) {
    const double nm = random.uniform(5, 20);
    const double bearing = random.uniform(0, 360) * radiansPerDegree;
    const ship::OffsetNm offset{nm * std::cos(bearing), nm * std::sin(bearing)};
    if (std::fabs(offset.northNm) >= leastNm && std::fabs(offset.eastNm) >= leastNm) return offset;
  }
}

// The sextant and the air of one drill, each as an instrument or a
// thermometer reads it.
ship::SextantSetting drawSextant(SeededRandom& random) {
  ship::SextantSetting s;
  s.heightOfEyeM = roundToStep(random.uniform(2, 15), 10);
  s.indexErrorMin = roundToStep(random.uniform(-3, 3), 10);
  s.temperatureC = std::round(random.uniform(-5, 30));
  s.pressureHpa = std::round(random.uniform(990, 1030));
  return s;
}

}  // namespace

Result<Drill> makeDrill(const almanac::Almanac& almanac, const DrillRequest& request) {
  SeededRandom random(request.seed);
  const fix::BodyLookup lookup = fix::almanacLookup(almanac, request.dut1Sec);
  const long days = almanac::daysBetween(request.firstDay, request.lastDay);
  for (int draw = 0; draw < kDraws; ++draw) {
    const almanac::UtcDateTime day =
        almanac::addDays(request.firstDay, random.wholeBetween(0, std::max(0L, days)));
    ship::Track truth;
    truth.dr = {random.uniform(request.southDeg, request.northDeg),
                drawLongitude(random, request.westDeg, request.eastDeg)};
    truth.drTimeSec = ship::shipNoon(day, truth.dr.lonDeg, std::nullopt);
    truth.courseDeg = std::round(random.uniform(0, 360));
    truth.speedKn = std::round(random.uniform(0, 16));
    // 3 NM clear of the truth, and of the run the ship makes during the sights.
    const double runNm = truth.speedKn * kSightIntervalSec * (request.bodies - 1) / 3600;
    const ship::OffsetNm drOffset = drawDrOffset(random, 3 + runNm);
    ship::SextantSetting sextant = drawSextant(random);

    plan::PlanRequest ask;
    ask.track = truth;
    ask.twilight = plan::TwilightQuestion{request.twilight, day, std::nullopt};
    ask.sextant = sextant;
    ask.dut1Sec = request.dut1Sec;
    ask.setsShown = 1;
    // The best set among the ten brightest bodies, as a navigator picks
    // from the stars she knows (and a hundred sheets in well under a second).
    ask.largestCombined = 10;
    const auto planned = plan::makeSightPlan(almanac, ask);
    if (!planned) return Failure{planned.reason()};
    const auto& sets = planned->sets[static_cast<std::size_t>(request.bodies - 3)];
    if (!planned->sky || sets.empty()) continue;
    const plan::RankedSet& best = sets.front();

    Drill drill;
    drill.seed = request.seed;
    drill.sextant = sextant;
    bool reducible = true;
    for (std::size_t m = 0; m < best.size; ++m) {
      const plan::BodyView& body = plan::memberBody(*planned, best, m);
      PracticeSight sight;
      sight.body = body.name;
      // On a whole second, as the sheet and the workings write the time: the
      // Hs is then built for the very instant the student works it at.
      sight.timeSec = std::round(planned->sky->atSec) + kSightIntervalSec * static_cast<double>(m);
      sight.limb = body.figures.hasLimbs ? ship::Limb::lower : ship::Limb::centre;
      const fix::BodyLookupResult found = lookup(sight.body, sight.timeSec);
      if (!found.figures) return Failure{found.figures.reason()};
      const fix::BodyFigures& f = *found.figures;
      sight.ghaDeg = f.ghaDeg;
      sight.decDeg = f.decDeg;
      sight.trueAt = ship::positionAt(truth, sight.timeSec);
      sight.trueHoDeg = ship::horizonPlace(f.ghaDeg, f.decDeg, sight.trueAt).altitudeDeg;
      sight.errorArcmin = random.normal(request.errorArcmin);
      ship::SextantSetting setting = sextant;
      setting.limb = sight.limb;
      const auto hs =
          ship::presetHsDeg(sight.trueHoDeg + sight.errorArcmin / 60, setting,
                            {f.semiDiameterDeg, f.horizontalParallaxDeg, f.isMoon, f.hasLimbs});
      if (!hs) {
        reducible = false;
        break;
      }
      sight.hsDeg = roundToTenthMinute(*hs);
      ship::CorrectionInputs in;
      in.hsDeg = sight.hsDeg;
      in.sextant = setting;
      in.semiDiameterDeg = f.semiDiameterDeg;
      in.horizontalParallaxDeg = f.horizontalParallaxDeg;
      in.augmentSemiDiameter = f.isMoon;
      sight.corrections = ship::correctAltitude(in);
      drill.sights.push_back(sight);
    }
    if (!reducible) continue;
    // The DR and the truth at the fix's time, the last sight's.
    drill.fixTimeSec = drill.sights.back().timeSec;
    drill.truth = ship::positionAt(truth, drill.fixTimeSec);
    drill.trueTrack = truth;
    drill.trueTrack.dr = drill.truth;
    drill.trueTrack.drTimeSec = drill.fixTimeSec;
    drill.drTrack = drill.trueTrack;
    drill.drTrack.dr = ship::movedBy(drill.truth, drOffset);
    return drill;
  }
  return Failure{
      "no day of the range has a " +
      std::string(request.twilight == plan::TwilightPart::morning ? "morning" : "evening") +
      " twilight with " + std::to_string(request.bodies) + " bodies to take in the region"};
}

}  // namespace tabrelix::drill

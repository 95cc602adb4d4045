#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "almanac/almanac.h"
#include "core/result.h"
#include "plan/identify.h"
#include "plan/sight_sets.h"
#include "plan/sky.h"
#include "plan/twilight.h"
#include "ship/dead_reckoning.h"

// A whole sight plan: the twilight (when asked for), the sky at the instant
// of the plan with every body, the best sets for a fix, and the answer to
// "which body was that" (when asked).
namespace tabrelix::plan {

struct TwilightQuestion {
  TwilightPart part = TwilightPart::evening;
  almanac::UtcDateTime localDate;   // the ship's date
  std::optional<double> zoneHours;  // the zone whose date it is; empty: by mean time at the DR
};

struct PlanRequest {
  ship::Track track;                         // the DR, its time, course and speed
  std::optional<almanac::UtcSeconds> atSec;  // the instant; or the twilight's suggested start
  std::optional<TwilightQuestion> twilight;
  ship::SextantSetting sextant;
  PlanLimits limits;
  double sigmaNm = 1.0;              // a line's standard error, as `tabrelix fix --sigma`
  std::size_t setsShown = 3;         // of each size
  std::size_t largestCombined = 20;  // the brightest usable bodies combined into sets
  std::optional<IdentifyQuestion> identify;
  std::size_t candidatesShown = 5;
  double dut1Sec = 0;
};

struct SightPlan {
  std::optional<TwilightTimes> twilight;
  std::optional<SkyView> sky;  // empty when the twilight gives no instant
  // The bodies offered for sets (indices into sky->bodies), brightest first.
  std::vector<std::size_t> combined;
  std::size_t usable = 0;  // bodies proposed for a fix; combined holds at most largestCombined
  // Sets of 3, 4 and 5 bodies; members are indices into `combined`.
  std::array<std::vector<RankedSet>, 3> sets;
  std::vector<IdentifyCandidate> candidates;
};

// The plan of `request`; the failure is the almanac's.
Result<SightPlan> makeSightPlan(const almanac::Almanac& almanac, const PlanRequest& request);

// The body of the sky that member `m` of `set` stands for.
const BodyView& memberBody(const SightPlan& plan, const RankedSet& set, std::size_t m);

}  // namespace tabrelix::plan

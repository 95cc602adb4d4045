/*
 * Runs the plan in steps that feed one another: twilight gives the instant, the instant and the
 * track give the sky, and the sky gives the sets and the identification. Bodies are passed on as
 * indices, not copies, so the order of sky->bodies must stay as it is once combined is filled.
 */
#include "plan/sight_plan.h"

#include <algorithm>

namespace tabrelix::plan {

namespace {

// The instant of the plan: the one asked for, or the twilight's suggested
// start, or its nautical twilight, or none.
std::optional<almanac::UtcSeconds> planInstant(const PlanRequest& request,
                                               const std::optional<TwilightTimes>& twilight) {
  // An instant asked for wins over the twilight, which is still worked and returned.
  if (request.atSec) return request.atSec;
  if (!twilight) return std::nullopt;
  // The first event that does occur is taken; one of another kind has its atSec ignored.
  for (const TwilightEvent* e : {&twilight->start, &twilight->civil, &twilight->nautical})
    if (e->kind == TwilightEvent::Kind::at) return e->atSec;
  return std::nullopt;
}

}  // namespace

Result<SightPlan> makeSightPlan(const almanac::Almanac& almanac, const PlanRequest& request) {
  SightPlan plan;
  if (request.twilight) {
    auto times = twilightOf(almanac, request.dut1Sec, request.track, request.twilight->part,
                            request.twilight->localDate, request.twilight->zoneHours);
    if (!times) return Failure{times.reason()};
    plan.twilight = *times;
  }
  const auto at = planInstant(request, plan.twilight);
  // No instant is not a failure: the plan goes back with its sky, sets and candidates empty.
  if (!at) return plan;
  auto sky = skyAt(almanac, *at, request.dut1Sec, ship::positionAt(request.track, *at),
                   request.sextant, request.limits);
  if (!sky) return Failure{sky.reason()};
  plan.sky = std::move(*sky);
  const std::vector<BodyView>& bodies = plan.sky->bodies;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].usable()) plan.combined.push_back(i);
  // Counted before the cut below, so it can exceed the size of combined.
  plan.usable = plan.combined.size();
  std::stable_sort(plan.combined.begin(), plan.combined.end(), [&](std::size_t a, std::size_t b) {
    return bodies[a].magnitude < bodies[b].magnitude;
  });
  if (plan.combined.size() > request.largestCombined) plan.combined.resize(request.largestCombined);
  std::vector<SetCandidate> candidates;
  // Built in the order of combined, so that a set's member indices hold for both lists.
  for (const std::size_t i : plan.combined)
    candidates.push_back({bodies[i].place.azimuthDeg, bodies[i].magnitude});
  for (std::size_t k = 0; k < plan.sets.size(); ++k)
    plan.sets[k] = bestSets(candidates, k + 3, request.setsShown, request.sigmaNm);
  if (request.identify)
    plan.candidates = identifyBody(bodies, *request.identify, request.candidatesShown);
  return plan;
}

const BodyView& memberBody(const SightPlan& plan, const RankedSet& set, std::size_t m) {
  // Two steps: if member m is 2 and combined[2] is 7, the body is bodies[7]. The sky must be
  // present and m below set.size, as the slots beyond it do not stand for members.
  return plan.sky->bodies[plan.combined[set.members[m]]];
}

}  // namespace tabrelix::plan

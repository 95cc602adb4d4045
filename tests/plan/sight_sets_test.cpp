// The sets ranked by the fix they give, against figures worked by hand from
// the least-squares normal equations: three bodies 120° apart give a circle
// of radius σ √(5.991 / 1.5); bodies bunched on one side a long ellipse; a
// common error cancels in an even spread, which parts sets the ellipse
// cannot tell apart.
#include "plan/sight_sets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tabrelix::plan {
namespace {

TEST(PlanSets, EvenlySpreadBodiesRankFirstWithTheEllipseWorkedByHand) {
  const SetCandidate bodies[] = {{0, 1.0}, {30, 1.0}, {120, 1.0}, {60, 1.0}, {240, 1.0}};
  const auto best = bestSets(bodies, 3, 2, 1.0);
  ASSERT_EQ(best.size(), 2u);
  // 0°, 120°, 240°: A = C = 3/2, B = 0, so each axis is σ √(5.991 / 1.5).
  EXPECT_EQ((std::array{best[0].members[0], best[0].members[1], best[0].members[2]}),
            (std::array<std::size_t, 3>{0, 2, 4}));
  EXPECT_NEAR(best[0].ellipse.semiMajorNm, std::sqrt(5.991 / 1.5), 1e-3);
  EXPECT_NEAR(best[0].ellipse.semiMinorNm, std::sqrt(5.991 / 1.5), 1e-3);
  EXPECT_NEAR(best[0].commonErrorShiftNm, 0.0, 1e-9);
  EXPECT_NEAR(best[0].azimuthSpreadDeg, 240.0, 1e-9);
  // 0°, 60°, 120°: the same ellipse in the fix's model (60° is 240°'s line
  // turned end for end), but a common error moves its fix: it comes second.
  EXPECT_NEAR(best[1].ellipse.semiMajorNm, best[0].ellipse.semiMajorNm, 1e-9);
  EXPECT_GT(best[1].commonErrorShiftNm, 1.0);
}

TEST(PlanSets, ABunchedSetIsALongEllipseAndACommonErrorMovesIt) {
  // 0°, 30°, 60°: worked by hand, A = 1 + 3/4 + 1/4 = 2, C = 0 + 1/4 + 3/4 = 1,
  // B = 0 + √3/4 + √3/4 = √3/2, G = 2 − 3/4 = 5/4; the covariance's larger
  // eigenvalue is (3 + √(1 + 3)) / 2 / G = 2.5 / 1.25 = 2.
  const SetCandidate bodies[] = {{0, 1.0}, {30, 1.0}, {60, 1.0}};
  const auto best = bestSets(bodies, 3, 1, 1.0);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_NEAR(best[0].ellipse.semiMajorNm, std::sqrt(5.991 * 2.0), 1e-3);
  EXPECT_GT(best[0].commonErrorShiftNm, 0.9);  // the lines all move the same way
}

TEST(PlanSets, BrightnessDecidesBetweenEqualEllipsesAndParallelLinesGiveNoSet) {
  const SetCandidate bodies[] = {{0, 2.0},   {120, 2.0},  {240, 2.0},
                                 {60, -1.0}, {180, -1.0}, {300, -1.0}};
  const auto best = bestSets(bodies, 3, 1, 1.0);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].members[0], 3u);  // the bright triangle 60°, 180°, 300°
  const SetCandidate parallel[] = {{10, 1.0}, {190, 1.0}, {10.2, 1.0}};
  EXPECT_TRUE(bestSets(parallel, 3, 3, 1.0).empty());
}

}  // namespace
}  // namespace tabrelix::plan

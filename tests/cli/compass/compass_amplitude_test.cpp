// The amplitude as the navigator asks for it: a bearing set against the
// moment it was taken at (the theoretical one unless --moment says visible),
// the error worked from that moment's true bearing; the edge of polar night,
// where only the visible rising comes, and a day of polar night, which is an
// answer and not a failure.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/compass/compass_command.h"
#include "cli/compass/compass_report.h"
#include "cli/fix/built_in_almanac.h"
#include "core/angles.h"

namespace tabrelix::cli::compass {
namespace {

using cli::fix::testing::theAlmanac;

struct Worked {
  CompassRequest request;
  CommandOutcome outcome;
};

Worked worked(const std::vector<std::string_view>& words) {
  const auto request = readCompassRequest(words);
  EXPECT_TRUE(request.ok()) << request.reason();
  return {*request, workCompass(*request, theAlmanac(), "", "")};
}

TEST(CompassAmplitude, TheBearingIsSetAgainstTheMomentItWasTakenAt) {
  const std::vector<std::string_view> base = {"--dr=50 N,5 W", "--amplitude=setting",
                                              "--date=2026-06-10", "--eye=15", "--bearing=300"};
  for (const char* moment : {"", "--moment=theoretical", "--moment=visible"}) {
    SCOPED_TRACE(moment);
    auto words = base;
    if (*moment) words.push_back(moment);
    const Worked w = worked(words);
    ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
    const auto a = daysights::sunAmplitude(theAlmanac(), 0.0, w.request.track, w.request.date,
                                           w.request.event, w.request.sextant);
    ASSERT_TRUE(a.ok() && a->theoretical && a->visible);
    const bool visible = std::string_view(moment) == "--moment=visible";
    const double trueDeg = visible ? a->visible->azimuthDeg : a->theoretical->azimuthDeg;
    const std::string error = eastWest(angleDifferenceDeg(trueDeg, 300.0));
    EXPECT_NE(w.outcome.out.find("Compass error    " + error), std::string::npos) << w.outcome.out;
    EXPECT_NE(w.outcome.out.find(visible ? "at the visible moment" : "at the theoretical moment"),
              std::string::npos);
  }
}

TEST(CompassAmplitude, TheEdgeOfPolarNightAndPolarNightAreAnswers) {
  // 66°35' N on the December solstice: the visible rising comes, the
  // theoretical one does not.
  const Worked edge =
      worked({"--dr=66.58,20", "--amplitude=rising", "--date=2026-12-21", "--eye=15"});
  ASSERT_EQ(edge.outcome.status, 0) << edge.outcome.err;
  EXPECT_NE(edge.outcome.out.find("Theoretical  none: the Sun's centre stays below the celestial"),
            std::string::npos)
      << edge.outcome.out;
  EXPECT_NE(edge.outcome.out.find("Visible      2026-12-21 "), std::string::npos);
  // A bearing there is set against the visible rising only when asked.
  const Worked refused = worked(
      {"--dr=66.58,20", "--amplitude=rising", "--date=2026-12-21", "--eye=15", "--bearing=170"});
  EXPECT_EQ(refused.outcome.status, 1);
  EXPECT_NE(refused.outcome.err.find("--moment visible"), std::string::npos);
  const Worked taken = worked({"--dr=66.58,20", "--amplitude=rising", "--date=2026-12-21",
                               "--eye=15", "--bearing=170", "--moment=visible"});
  EXPECT_EQ(taken.outcome.status, 0) << taken.outcome.err;
  // 78° N: no rising that day at all, said so with status 0.
  const Worked night = worked({"--dr=78,20", "--amplitude=rising", "--date=2026-12-21"});
  ASSERT_EQ(night.outcome.status, 0) << night.outcome.err;
  EXPECT_NE(night.outcome.out.find("No rising that day"), std::string::npos);
  const Worked json =
      worked({"--dr=78,20", "--amplitude=rising", "--date=2026-12-21", "--format=json"});
  EXPECT_NE(json.outcome.out.find("\"happens\":false"), std::string::npos) << json.outcome.out;
  EXPECT_NE(json.outcome.out.find("\"theoretical\":{\"state\":\"alwaysBelow\",\"timeUtc\":null"),
            std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::compass

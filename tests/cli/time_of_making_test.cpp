// The time a file says it was made: SOURCE_DATE_EPOCH's seconds where it is
// set, the clock where it is not, and a value that is no time refused.
#include "cli/time_of_making.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tabrelix::cli {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

TEST(TimeOfMaking, SourceDateEpochOrTheClock) {
  const system_clock::time_point now{seconds(1800000000)};
  EXPECT_EQ(*timeOfMaking(nullptr, now), now);
  EXPECT_EQ(*timeOfMaking("", now), now);
  EXPECT_EQ(*timeOfMaking("0", now), system_clock::time_point{});
  EXPECT_EQ(*timeOfMaking("1798200000", now), system_clock::time_point{seconds(1798200000)});
  EXPECT_EQ(isoTimeOf(*timeOfMaking("1798200000", now)), "2026-12-25T12:00:00Z");
  // The last second the system clock holds, and the one after it.
  const auto last = std::chrono::floor<seconds>(system_clock::time_point::max());
  const std::string lastText = std::to_string(last.time_since_epoch().count());
  EXPECT_EQ(*timeOfMaking(lastText.c_str(), now), last);
  const std::string beyond = std::to_string(last.time_since_epoch().count() + 1);
  EXPECT_FALSE(timeOfMaking(beyond.c_str(), now));
  for (const char* bad : {"-1", "+5", " 1", "1 ", "1e9", "17.5", "abc", "253402300800",
                          "0000000000001798200000", "\x1b[2J"}) {
    const auto made = timeOfMaking(bad, now);
    ASSERT_FALSE(made) << bad;
    EXPECT_EQ(made.reason().find('\x1b'), std::string::npos);
    EXPECT_NE(made.reason().find("SOURCE_DATE_EPOCH"), std::string::npos);
  }
}

}  // namespace
}  // namespace tabrelix::cli

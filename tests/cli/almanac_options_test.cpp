// The almanac's two options as every companion reads them: UT1 - UTC and
// the ephemeris' folder, the first fault of the two told.
#include "cli/almanac_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"

namespace tabrelix::cli {
namespace {

constexpr KnownOption kOptions[] = {dut1Option, ephemerisOption};

TEST(AlmanacOptions, UtOneAndTheFolderAreReadWithTheFirstFaultTold) {
  const std::string longPath = "--ephemeris=/" + std::string(almanac::longestEphemerisPath, 'e');
  struct Case {
    std::vector<std::string_view> given;
    std::optional<double> dut1Sec;  // as read, when no fault
    std::string path;
    bool pathGiven = false;
    std::string fault;  // the start of the fault's message; "" none
  };
  for (const Case& c : {
           // Neither given: UT1 taken as UTC, the default folder.
           Case{{}, std::nullopt, almanac::defaultEphemerisPath, false, ""},
           Case{{"--dut1=-0.3", "--ephemeris=/srv/ephe"}, -0.3, "/srv/ephe", true, ""},
           Case{{"--dut1=0.9"}, 0.9, almanac::defaultEphemerisPath, false, ""},
           Case{{"--dut1=0.91"}, std::nullopt, "", false, "invalid --dut1 '0.91'"},
           Case{{longPath}, std::nullopt, "", false, "invalid --ephemeris '/eee"},
           // Both wrong: --dut1's fault, as every companion has told it.
           Case{{longPath, "--dut1=x"}, std::nullopt, "", false, "invalid --dut1 'x'"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    const auto parsed = parseArguments(c.given, kOptions);
    ASSERT_TRUE(parsed);
    const auto read = readAlmanacOptions(*parsed);
    ASSERT_EQ(!read, !c.fault.empty());
    if (!read) {
      EXPECT_EQ(read.reason().substr(0, c.fault.size()), c.fault);
      continue;
    }
    EXPECT_EQ(read->dut1Sec, c.dut1Sec);
    EXPECT_EQ(read->ut1MinusUtcS(), c.dut1Sec.value_or(0.0));
    EXPECT_EQ(read->ephemeris.path, c.path);
    EXPECT_EQ(read->ephemeris.given, c.pathGiven);
    EXPECT_FALSE(read->ephemeris.filesWhenNeeded);
  }
}

}  // namespace
}  // namespace tabrelix::cli

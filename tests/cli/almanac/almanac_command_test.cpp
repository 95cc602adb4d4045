// `tabrelix almanac` worked without any I/O: the request and the clock go
// in, the texts come out, as the fix's work does.
#include "cli/almanac/almanac_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrelix::cli::almanac {
namespace {

AlmanacRequest request(std::vector<std::string_view> words) {
  const Result<AlmanacRequest> reading = readAlmanacRequest(words);
  EXPECT_TRUE(reading) << reading.reason();
  return reading ? *reading : AlmanacRequest{};
}

TEST(AlmanacCommand, TheClockIsGivenToTheWork) {
  const auto opened = tabrelix::almanac::Almanac::open();
  ASSERT_TRUE(opened) << opened.reason();
  // The Sun at 2026-12-24 18:30:15 UTC: GHA 97°38.5', Dec S 23°24.3', as a
  // printed almanac gives it for that day and hour, interpolated.
  const tabrelix::almanac::UtcDateTime now{2026, 12, 24, 18, 30, 15.0};
  const CommandOutcome worked = workAlmanac(request({"Sun"}), &*opened, now);
  EXPECT_EQ(worked.status, 0);
  EXPECT_EQ(worked.err, "");
  EXPECT_TRUE(worked.files.empty());
  EXPECT_NE(worked.out.find("Sun              97\xc2\xb0"
                            "38.5'   S 23\xc2\xb0"
                            "24.3'"),
            std::string::npos)
      << worked.out;
  // --at wins over the clock.
  const CommandOutcome at =
      workAlmanac(request({"Sun", "--at=2026-12-24T18:30:15Z"}), &*opened, {2000, 1, 1});
  EXPECT_EQ(at.out, worked.out);
}

TEST(AlmanacCommand, WhatNeedsNoAlmanacIsWorkedWithout) {
  struct Case {
    std::vector<std::string_view> words;
    int status;
    std::string outStart;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--list"}, 0, "   Aries", ""},
      {{"Sun"}, 1, "", "tabrelix almanac: no almanac to work from\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.words[0]));
    const CommandOutcome worked = workAlmanac(request(c.words), nullptr, {2026, 1, 1});
    EXPECT_EQ(worked.status, c.status);
    EXPECT_EQ(worked.out.rfind(c.outStart, 0), 0u) << worked.out.substr(0, 80);
    EXPECT_EQ(worked.err, c.err);
  }
}

}  // namespace
}  // namespace tabrelix::cli::almanac

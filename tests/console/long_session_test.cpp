// A long watch at the console: 100,000 round trips through the main menu in
// one run (choice 3, the interpolation toggle, and back). Memory and stack
// must stay flat: the resident set may not grow, and every menu must wait
// for its key at the same stack depth as the first.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "console/program.h"
#include "support/round_trips.h"
#include "terminal/headless_terminal.h"

namespace tabrelix {
namespace {

using testing::statusKilobytes;

// The headless terminal showing nothing: only the program's own work counts.
class QuietHeadless : public HeadlessTerminal {
 public:
  void show(const Screen&) override {}
};
using RoundTripTerminal = testing::RoundTrips<QuietHeadless>;

TEST(LongSession, HundredThousandMenuRoundTripsKeepMemoryAndStackFlat) {
  constexpr long kRoundTrips = 100000;
  RoundTripTerminal terminal(kRoundTrips);
  Program program(terminal);
  program.run();  // returns on the final choice 6
  const long rssAtEnd = statusKilobytes("VmRSS");
  EXPECT_EQ(terminal.trips, kRoundTrips + 1);
  EXPECT_FALSE(program.state().options.interpolation);  // toggled an even number of times
  EXPECT_EQ(terminal.firstFrame, terminal.lastFrame) << "the stack grew over the session";
  ASSERT_GT(terminal.rssAtStart, 0);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back (its quarantine), so the resident
  // set grows by design; its leak check at exit covers this build instead.
#else
  EXPECT_LE(rssAtEnd, terminal.rssAtStart + 256) << "resident set grew over the session";
#endif
  std::printf(
      "long session: %ld round trips, RSS %ld kB after 1000, %ld kB at the end, peak %ld kB\n",
      terminal.trips - 1, terminal.rssAtStart, rssAtEnd, statusKilobytes("VmHWM"));
}

}  // namespace
}  // namespace tabrelix

// A long watch at the console: 100,000 round trips through the main menu in
// one run (choice 3, the interpolation toggle, and back). Memory and stack
// must stay flat: the resident set may not grow, and every menu must wait
// for its key at the same stack depth as the first.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "console/headless_terminal.h"
#include "shell/program.h"

namespace tabrelix {
namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Answers "3" and Enter at every menu for the given number of round trips,
// then "6"; notes the stack depth and memory as the run goes on. The answers
// are made as they are asked for, so no script grows with the run.
class RoundTripTerminal : public HeadlessTerminal {
 public:
  explicit RoundTripTerminal(long roundTrips) : roundTrips_(roundTrips) {}

  void show(const Screen&) override {}
  Key waitKey() override {
    const char* frame = static_cast<const char*>(__builtin_frame_address(0));
    if (key_ == 0) {
      ++trips;
      if (trips == 1) firstFrame = frame;
      if (trips == 1000) rssAtStart = statusKilobytes("VmRSS");
      lastFrame = frame;
    }
    const char* answer = trips > roundTrips_ ? "6\n" : "3\n";
    const Key key = static_cast<unsigned char>(answer[key_]);
    key_ = (key_ + 1) % 2;
    return key;
  }

  long trips = 0;
  long rssAtStart = -1;
  const char* firstFrame = nullptr;
  const char* lastFrame = nullptr;

 private:
  long roundTrips_;
  int key_ = 0;  // which key of the answer comes next
};

TEST(LongSession, HundredThousandMenuRoundTripsKeepMemoryAndStackFlat) {
  constexpr long kRoundTrips = 100000;
  RoundTripTerminal terminal(kRoundTrips);
  Program program(terminal);
  program.run();  // returns on the final choice 6
  const long rssAtEnd = statusKilobytes("VmRSS");
  EXPECT_EQ(terminal.trips, kRoundTrips + 1);
  EXPECT_EQ(program.state().options.interpolationText, "OFF");  // toggled an even number of times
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

// The long watch on the real back end: 100,000 main-menu round trips with
// every screen drawn by curses onto a pseudo-terminal. Whatever curses or
// the back end keep per screen shown must not pile up: the resident set
// stays flat, and each menu waits at the same stack depth as the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "console/program.h"
#include "support/round_trips.h"
#include "terminal/curses_terminal.h"

namespace tabrelix {
namespace {

using testing::statusKilobytes;

// A pseudo-terminal of 80 x 30 whose screen side is read away as fast as
// the back end writes it, so that the program never waits on its output.
class DrainedPty {
 public:
  DrainedPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 30;
    ioctl(master_, TIOCSWINSZ, &size);
    in = fdopen(dup(slave_), "r");
    out = fdopen(dup(slave_), "w");
    reader_ = std::thread([this] {
      char buffer[65536];
      ssize_t n;
      while ((n = read(master_, buffer, sizeof buffer)) > 0) bytes += n;
    });
  }
  ~DrainedPty() {
    std::fclose(in);
    std::fclose(out);
    close(slave_);  // the reader's read now ends (EIO)
    reader_.join();
    close(master_);
  }

  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  std::atomic<long> bytes{0};

 private:
  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
};

TEST(LongSessionOnCurses, HundredThousandMenuRoundTripsKeepMemoryAndStackFlat) {
  constexpr long kRoundTrips = 100000;
  DrainedPty pty;
  long rssAtEnd = 0;
  long trips = 0;
  {
    testing::RoundTrips<CursesTerminal> terminal(kRoundTrips, pty.in, pty.out, false, "xterm");
    Program program(terminal);
    program.run();  // returns on the final choice 6
    rssAtEnd = statusKilobytes("VmRSS");
    trips = terminal.trips;
    EXPECT_EQ(terminal.firstFrame, terminal.lastFrame) << "the stack grew over the session";
    ASSERT_GT(terminal.rssAtStart, 0);
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine holds freed memory back by design
    EXPECT_LE(rssAtEnd, terminal.rssAtStart + 256) << "resident set grew over the session";
#endif
    std::printf(
        "long session on curses: %ld round trips, RSS %ld kB after 1000, %ld kB at the end\n",
        trips - 1, terminal.rssAtStart, rssAtEnd);
  }
  EXPECT_EQ(trips, kRoundTrips + 1);
  EXPECT_GT(pty.bytes.load(), kRoundTrips) << "the menus were not drawn";
  std::printf("long session on curses: %ld bytes drawn\n", pty.bytes.load());
}

}  // namespace
}  // namespace tabrelix

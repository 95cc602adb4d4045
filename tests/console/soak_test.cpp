// Random sessions: thousands of runs of the whole program on the headless
// terminal, each answering every prompt with random lines (menu choices,
// numbers huge and tiny, control characters, very long lines, UTF-8 text,
// Esc during listings). Every session must end by choice 6 or by the end of
// its input, within a few seconds, and no screen it shows may carry "nan" or
// "inf". A failure names the seed that replays it.
//
// TABRELIX_SOAK_SESSIONS and TABRELIX_SOAK_FIRST_SEED widen the run (the CI
// soak step uses them); the default is a quick soak in the unit tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "console/menu_choice.h"
#include "console/program.h"
#include "core/numeric.h"
#include "terminal/headless_terminal.h"

namespace tabrelix {
namespace {

// True when a shown row holds the word nan or inf (any case), as a broken
// figure would print it; words that merely contain those letters don't count.
bool showsNanOrInf(const std::string& row) {
  std::string lower(row);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto isLetter = [&](std::size_t i) {
    return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i]));
  };
  for (const char* word : {"nan", "inf"}) {
    for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
      std::size_t end = at + 3;
      if (lower.compare(at, 8, "infinity") == 0) end = at + 8;
      if ((at == 0 || !isLetter(at - 1)) && !isLetter(end)) return true;
    }
  }
  return false;
}

TEST(SoakHelpers, NanOrInfIsFoundAsAWordOnly) {
  EXPECT_TRUE(showsNanOrInf("Hc = nan"));
  EXPECT_TRUE(showsNanOrInf("  -INF'"));
  EXPECT_TRUE(showsNanOrInf("Z =-infinity"));
  EXPECT_TRUE(showsNanOrInf("12nan"));
  EXPECT_FALSE(showsNanOrInf("INFORMATION AND FINANCE"));
  EXPECT_FALSE(showsNanOrInf("30 33.0  1.2345"));
}

// The headless terminal, checking every line the program prints: each is
// seen as it is ended, scrolled or cleared away, and the rows still on the
// screen at the end are seen by finish(). The screen itself is not copied at
// every key, which keeps thousands of sessions quick.
class WatchfulTerminal : public HeadlessTerminal, public ScreenObserver {
 public:
  void show(const Screen&) override {}
  void lineEnded(std::string_view rowText) override { check(rowText); }
  void screenCleared() override {}
  void finish(const Screen& screen) {
    for (int r = 1; r <= screenRows; ++r) check(screen.rowText(r));
  }
  std::string badRow;  // the first row seen with nan or inf

 private:
  void check(std::string_view row) {
    if (badRow.empty() && showsNanOrInf(std::string(row))) badRow = row;
  }
};

// One random answer line (without its Enter).
std::string randomLine(std::mt19937_64& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
  static const char* const kExtremes[] = {"1.7976931348623157e308",
                                          "2.2250738585072014e-308",
                                          "1e308",
                                          "-1D308",
                                          "1E999",
                                          "-1e+400",
                                          "1e-320",
                                          "4.9E-324",
                                          "1D-999"};
  static const char* const kNumbers[] = {
      "0",     "-0",      "89.999999", "90", "-90",  "180", "360", "359.99", "0.00001",
      "1 2.5", "1e",      "-.",        "+",  "2.5",  "3.5", "6.5", "0.4",    "7",
      "12abc", "\"7,5\"", "7,5",       "\"", "\"\"", ",",   "  "};
  static const char* const kWords[] = {"N", "S", "E", "W", "+", "-",   "X",        "n",     "s",
                                       "e", "w", "Y", "y", "O", "abc", "30°33′ N", "Ωμέγα", "🧭"};
  switch (pick(12)) {
    case 0:
    case 1:
    case 2:
    case 3:
      return std::to_string(1 + pick(6));  // a menu choice
    case 4:
      return "";
    case 5:  // numbers the entries and prompts must survive
      return pick(2) ? kNumbers[pick(static_cast<int>(std::size(kNumbers)))]
                     : kExtremes[pick(static_cast<int>(std::size(kExtremes)))];
    case 6:
      return kWords[pick(static_cast<int>(std::size(kWords)))];
    case 7: {  // a plain number of any size
      char text[64];
      std::snprintf(text, sizeof text, "%.*g", 1 + pick(17),
                    std::ldexp(static_cast<double>(pick(2000001) - 1000000), pick(200) - 100));
      return text;
    }
    case 8: {  // random bytes, control characters included
      std::string bytes(toSize(1 + pick(20)), ' ');
      // No Enter inside, and none of the letters of "nan" or "inf": the echo
      // of a typed word is not a figure the program shows.
      for (char& c : bytes) {
        do c = static_cast<char>(pick(256));
        while (c == '\n' || std::string_view("nNiI").find(c) != std::string_view::npos);
      }
      return bytes;
    }
    case 9:
      return std::string(toSize(250 + pick(500)),
                         "9a ,\"."[toSize(pick(6))]);  // past the longest line
    case 10:
      return std::string(1, "\x1b\x08\x15\x7f\t\r"[pick(6)]) + std::to_string(pick(100));
    default:
      return std::to_string(pick(400) - 20) + "." + std::to_string(pick(100));
  }
}

struct SessionResult {
  bool exited = false;      // ended by choice 6
  bool inputEnded = false;  // ended by the end of its input
  std::string badRow;
  std::string error;  // any other way out: an exception the program let through
  double lastMainChoice = 0;
};

// Runs one random session from start-up to its end.
SessionResult runRandomSession(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  WatchfulTerminal terminal;
  const int lines = 1 + static_cast<int>(rng() % 80);
  for (int i = 0; i < lines; ++i) terminal.type(randomLine(rng) + "\n");
  // Esc and other keys pressed while a listing runs.
  for (int i = static_cast<int>(rng() % 4); i > 0; --i) {
    terminal.typeAhead(static_cast<double>(rng() % 300) / 10, rng() % 3 ? keys::escape : 'x');
  }
  Program program(terminal);
  program.screen().setObserver(&terminal);
  SessionResult result;
  try {
    program.run();
    result.exited = true;
  } catch (const EndOfInput&) {
    result.inputEnded = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  terminal.finish(program.screen());
  result.badRow = terminal.badRow;
  result.lastMainChoice = program.state().choices.mainMenu;
  return result;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Aborts the whole test run, naming the seed, when one session takes longer
// than its bound: a hang must not wait for the test driver's time-out.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds bound) : bound_(bound), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void starting(std::uint64_t seed) { seed_ = seed, ++generation_; }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = generation_;
    while (!wake_.wait_for(lock, bound_, [this] { return done_; })) {
      if (generation_ == seen) {
        std::fprintf(stderr, "soak: session with seed %llu is still running after %lld s\n",
                     static_cast<unsigned long long>(seed_.load()),
                     static_cast<long long>(bound_.count()));
        std::abort();
      }
      seen = generation_;
    }
  }

  std::chrono::seconds bound_;
  std::atomic<std::uint64_t> seed_{0};
  std::atomic<std::uint64_t> generation_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

TEST(Soak, RandomSessionsEndCleanlyAndNeverShowNanOrInf) {
  const std::uint64_t first = envNumber("TABRELIX_SOAK_FIRST_SEED", 1);
  const std::uint64_t count = envNumber("TABRELIX_SOAK_SESSIONS", 2000);
  Watchdog watchdog(std::chrono::seconds(10));
  int exited = 0;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    watchdog.starting(seed);
    const SessionResult result = runRandomSession(seed);
    ASSERT_TRUE(result.badRow.empty()) << "seed " << seed << " showed: " << result.badRow;
    ASSERT_TRUE(result.error.empty()) << "seed " << seed << " threw: " << result.error;
    ASSERT_NE(result.exited, result.inputEnded) << "seed " << seed;
    if (result.exited) {
      ++exited;
      ASSERT_EQ(dispatchChoice(result.lastMainChoice), 6) << "seed " << seed;
    }
  }
  std::printf("soak: %llu sessions (seeds %llu to %llu), %d ended by choice 6\n",
              static_cast<unsigned long long>(count), static_cast<unsigned long long>(first),
              static_cast<unsigned long long>(first + count - 1), exited);
}

}  // namespace
}  // namespace tabrelix

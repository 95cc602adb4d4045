// The curses back end on a pseudo-terminal: what it sends for a listing,
// the keys it decodes from real key sequences, and how it ends.
#include "terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <string>
#include <thread>

#include "console/console.h"
#include "core/numeric.h"

namespace tabrelix {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls `ready` until it holds, for at most a generous 5 s (a loaded machine
// may be slow; a working one answers in microseconds): false if it never did.
template <typename Ready>
bool becomes(Ready ready) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!ready()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void setSize(int fd, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(fd, TIOCSWINSZ, &size);
}

// Both ends of a pseudo-terminal of 80 x 30, closed when it goes.
struct PtyEnds {
  PtyEnds() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFL, O_NONBLOCK);
    setSize(master, 80, 30);
    in = fdopen(dup(slave), "r");
    out = fdopen(dup(slave), "w");
  }
  ~PtyEnds() {
    std::fclose(in);
    std::fclose(out);
    close(slave);
    if (master >= 0) close(master);
  }
  PtyEnds(const PtyEnds&) = delete;
  PtyEnds& operator=(const PtyEnds&) = delete;

  int master = -1;
  int slave = -1;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
};

// A pseudo-terminal with the curses back end on its program side; the test
// types on the other side and reads everything the back end sent.
class Pty {
 public:
  Pty(const char* type, bool unicode)
      : terminal_(std::make_unique<CursesTerminal>(ends_.in, ends_.out, unicode, type)) {}
  ~Pty() { terminal_.reset(); }  // the terminal is given back before its ends close

  CursesTerminal& terminal() { return *terminal_; }
  int master() const { return ends_.master; }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(ends_.master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Bytes typed that the back end has not read yet. The kernel hands what is
  // typed to the program's side a moment after it is written, so a test that
  // needs keys waiting waits for them here instead of sleeping a while.
  int waiting() const {
    int bytes = 0;
    ioctl(ends_.slave, FIONREAD, &bytes);
    return bytes;
  }
  // Waits until at least `bytes` typed bytes are waiting for the back end.
  void awaitWaiting(int bytes) {
    ASSERT_TRUE(becomes([&] { return waiting() >= bytes; })) << waiting() << " bytes waiting";
  }
  // Everything sent since the last call.
  std::string drain() {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(ends_.master, buffer, sizeof buffer)) > 0) bytes.append(buffer, toSize(n));
    return bytes;
  }
  // The terminal closes: its other side goes away.
  void hangUp() {
    close(ends_.master);
    ends_.master = -1;
  }

 private:
  PtyEnds ends_;
  std::unique_ptr<CursesTerminal> terminal_;
};

// Keeps the UTF-8 locale the glyphs need for one test.
class Utf8Locale {
 public:
  Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_;
};

// Ends the test process instead of letting a broken wait hang it.
struct Watchdog {
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
};

// The last column of a table row, printed by `row` so that it counts the
// whole row.
std::string latitudeColumn(int lat) {
  char text[8];
  std::snprintf(text, sizeof text, " %2d", lat);
  return text;
}

// A Table I page's shape: the heading in rows 1 to 3, a footer in row 28,
// 66 rows scrolling through rows 4 to 27, then the Enter prompt. Returns the
// characters the page shows (every row printed, as wide as it is printed).
long listPage(Console& c, Pty& pty, std::string& sent) {
  long shown = 0;
  const auto row = [&](auto&&... parts) {
    (c.print(parts), ...);
    shown += c.screen().cursorColumn() - 1;
    c.endLine();
  };
  c.resetWindow();
  c.clear();
  c.setWindow(1, 4);
  c.emptyLine();
  row("    t = 45", kDegree, ", 315", kDegree);
  row("  L     b            A        C      Z'       L");
  row("  ", kDegree, "     ", kDegree, "  '", std::string(25, ' '), kDegree, "        ", kDegree);
  c.setWindow(28, 30);
  row("    t = 135", kDegree, ", 225", kDegree);
  c.setWindow(4, 27);
  for (int lat = 0; lat <= 65; ++lat) {
    const double b = 45 - lat * 0.37;
    c.printPicture(" ##", lat);
    c.columnStop(6);
    c.printPicture("###", std::floor(b));
    c.print(" ");
    c.printPicture("##.#", (b - std::floor(b)) * 60);
    c.columnStop(17);
    c.printPicture("######", 10206 + lat * 131.7);
    c.columnStop(27);
    c.printPicture("#####", 213 + lat * lat * 3.1);
    c.columnStop(37);
    c.printPicture("##.#", 63.4 - lat * 0.51);
    c.columnStop(45);
    row(latitudeColumn(lat));
    c.show();  // as the listing's pause does after every row
    sent += pty.drain();
  }
  c.print("PRESS ENTER TO CONTINUE ? ");
  c.show();
  sent += pty.drain();
  return shown;
}

// A listing scrolls with the terminal's own scrolling: the whole page costs
// well under twice the characters it shows, with or without back colour erase.
TEST(CursesTerminal, ListingCostsAboutOneRowPerRow) {
  for (const char* type : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(type);
    Pty pty(type, false);
    Screen screen;
    Console console(screen, pty.terminal());
    std::string sent;
    const long shown = listPage(console, pty, sent);
    EXPECT_EQ(screen.cursorRow(), 27);
    EXPECT_LT(static_cast<long>(sent.size()), 2 * shown) << "shown " << shown;
    RecordProperty(std::string("bytes_") + type, static_cast<int>(sent.size()));
    RecordProperty("shown", static_cast<int>(shown));
  }
}

TEST(CursesTerminal, GlyphsFollowTheLocale) {
  Utf8Locale utf8;
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  for (bool unicode : {true, false}) {
    SCOPED_TRACE(unicode);
    Pty pty("xterm-256color", unicode);
    Screen screen;
    screen.print("Lat = 66");
    screen.printChar(kDegreeSign);
    screen.print(" ");
    screen.print(std::string{kArrowUp, kArrowDown, kArrowRight, kArrowLeft});
    pty.terminal().show(screen);
    const std::string sent = pty.drain();
    EXPECT_NE(sent.find(unicode ? "Lat = 66° ↑↓→←" : "Lat = 66o ^v><"), std::string::npos);
  }
}

TEST(CursesTerminal, KeysFromTheTerminalsOwnSequences) {
  Watchdog watchdog(20);
  Pty pty("xterm-256color", false);
  Screen screen;
  pty.terminal().show(screen);
  struct Case {
    const char* capability;
    Key key;
  };
  for (const Case& c : {Case{"kcub1", keys::left}, Case{"kcuf1", keys::right},
                        Case{"khome", keys::home}, Case{"kend", keys::end},
                        Case{"kdch1", keys::deleteForward}, Case{"kbs", keys::backspace}}) {
    SCOPED_TRACE(c.capability);
    const char* sequence = tigetstr(c.capability);
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(sequence, reinterpret_cast<char*>(-1));
    pty.type(sequence);
    EXPECT_EQ(pty.terminal().waitKey(), c.key);
  }
  // CR LF (a pasted Windows line) is one Enter; a lone LF and a lone CR are one each.
  pty.type("7\r\n\n\r\x08\x7f\x15");
  for (Key key : {Key{'7'}, keys::enter, keys::enter, keys::enter, keys::backspace, keys::backspace,
                  keys::killLine}) {
    EXPECT_EQ(pty.terminal().waitKey(), key);
  }
}

// Bytes that make no character are one stand-in key each and never end the
// input or swallow the keys after them; Alt with a key (Esc and the key at
// once) is one key the program does not use.
TEST(CursesTerminal, KeysThatAreNoCharacters) {
  Watchdog watchdog(20);
  Utf8Locale utf8;
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  Pty pty("xterm-256color", true);
  Screen screen;
  pty.terminal().show(screen);
  struct Case {
    const char* what;
    std::string typed;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"0xFF twice",
       "\xFF\xFF"
       "7",
       {keys::foreignCharacter, keys::foreignCharacter, '7'}},
      {"degree sign",
       "3\xC2\xB0"
       "3",
       {'3', keys::degreeSign, '3'}},
      {"e acute",
       "\xC3\xA9"
       "5",
       {keys::foreignCharacter, '5'}},
      {"cut short",
       "3\xE2\x82"
       "0",
       {'3', keys::foreignCharacter, '0'}},
      {"Alt-a, Alt-1",
       "\x1b"
       "a"
       "\x1b"
       "1"
       "8",
       {'8'}},
      {"Alt-e acute",
       "\x1b\xC3\xA9"
       "9",
       {'9'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pty.type(c.typed);
    for (Key key : c.keys) EXPECT_EQ(pty.terminal().waitKey(), key);
  }
  // A character whose last byte lags a moment behind the first (a slow
  // line) is still one character: the second byte is typed only once the
  // back end has read the first.
  pty.type("\xC2");
  pty.awaitWaiting(1);
  std::thread late([&pty] {
    EXPECT_TRUE(becomes([&] { return pty.waiting() == 0; }));
    pty.type("\xB0");
  });
  EXPECT_EQ(pty.terminal().waitKey(), keys::degreeSign);
  late.join();
}

// Esc alone is known at once, not after the usual second.
TEST(CursesTerminal, EscWithoutTheLongDelay) {
  Watchdog watchdog(20);
  Pty pty("xterm-256color", false);
  Screen screen;
  pty.terminal().show(screen);
  pty.type("\x1b");
  pty.awaitWaiting(1);  // timed from when the Esc has reached the program
  const auto start = Clock::now();
  EXPECT_EQ(pty.terminal().waitKey(), keys::escape);
  EXPECT_LT(secondsSince(start), 0.3);

  // The listing's test: one key taken per call, Esc answers yes.
  EXPECT_FALSE(pty.terminal().escPressed());  // nothing waiting: no at once
  pty.type("A");
  pty.type("\x1b");
  pty.awaitWaiting(2);
  EXPECT_FALSE(pty.terminal().escPressed());  // A, used up
  EXPECT_TRUE(pty.terminal().escPressed());

  // Esc with a key typed right behind it (as keys pile up during a listing's
  // pause) still stops the listing.
  pty.type(
      "\x1b"
      "a");
  EXPECT_TRUE(pty.terminal().escPressed());
}

// Keys typed during a pause stay for later; emptying the buffer drops them.
TEST(CursesTerminal, PauseKeepsKeysAndDiscardDropsThem) {
  Watchdog watchdog(20);
  Pty pty("xterm-256color", false);
  Screen screen;
  pty.terminal().show(screen);
  pty.type("x");
  const auto start = Clock::now();
  pty.terminal().pause(0.2);
  EXPECT_GE(secondsSince(start), 0.2);
  EXPECT_EQ(pty.terminal().waitKey(), 'x');

  pty.type("abc");
  pty.awaitWaiting(3);
  pty.terminal().discardPendingKeys();
  pty.type("z");
  EXPECT_EQ(pty.terminal().waitKey(), 'z');
}

// A terminal that closes ends every kind of wait at once.
TEST(CursesTerminal, ClosedTerminalEndsTheInput) {
  Watchdog watchdog(20);
  {
    Pty pty("xterm-256color", false);
    Screen screen;
    pty.terminal().show(screen);
    pty.hangUp();  // the kernel drops what was typed and not yet read
    EXPECT_THROW(pty.terminal().waitKey(), EndOfInput);
    EXPECT_THROW(pty.terminal().waitKey(), EndOfInput);  // and never waits again
  }
  {
    Pty pty("xterm-256color", false);
    Screen screen;
    pty.terminal().show(screen);
    pty.hangUp();
    EXPECT_THROW(pty.terminal().escPressed(), EndOfInput);
  }
}

// A terminal that cannot place the cursor is refused and given back (the
// program then goes on as plain text). An unknown type is refused the same
// way; it is left out here because curses keeps a little memory when it
// fails to start, which the leak checker of a sanitizer build reports.
TEST(CursesTerminal, RefusesATerminalWithoutCursorAddressing) {
  EXPECT_THROW(Pty("dumb", false), std::runtime_error);
}

// Too small a terminal shows the notice and waits; once it is large enough
// the screen comes back from the model, nothing lost.
TEST(CursesTerminal, TooSmallWaitsThenRepaints) {
  Watchdog watchdog(20);
  Pty pty("xterm-256color", false);
  Screen screen;
  screen.print("ENTER CHOICE  [ 1 ] ? 12");
  pty.terminal().show(screen);
  pty.drain();

  setSize(pty.master(), 70, 20);
  kill(getpid(), SIGWINCH);
  // Enlarges the terminal once the notice has come, keeping what came.
  std::string sent;
  Clock::time_point enlarged;
  std::thread enlarge([&] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // the signal goes to the waiting thread
    EXPECT_TRUE(becomes([&] {
      sent += pty.drain();
      return sent.find("Please enlarge it") != std::string::npos;
    }));
    enlarged = Clock::now();
    setSize(pty.master(), 80, 30);
    kill(getpid(), SIGWINCH);
  });
  pty.terminal().show(screen);  // waits at the notice until enlarged
  const auto shown = Clock::now();
  enlarge.join();
  EXPECT_GE(shown, enlarged) << "show returned before the terminal was enlarged";
  sent += pty.drain();
  const auto notice = sent.find("needs a terminal of at least 80 columns and 30 rows");
  const auto menu = sent.rfind("ENTER CHOICE  [ 1 ] ? 12");
  ASSERT_NE(notice, std::string::npos);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_LT(notice, menu);
  EXPECT_EQ(LINES, 30);
  EXPECT_EQ(COLS, 80);
}

}  // namespace
}  // namespace tabrelix

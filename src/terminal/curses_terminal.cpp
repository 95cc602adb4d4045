#include "terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "core/cp437.h"
#include "terminal/curses_keys.h"
#include "terminal/input_wait.h"
#include "terminal/signals.h"
#include "terminal/size_notice.h"
#include "terminal/window_frame.h"

namespace tabrelix {

namespace {

// How long the rest of a character's bytes may lag behind its first.
constexpr double kRestOfCharacterSeconds = 0.025;

// Light grey (colour 7) on black as the terminal's normal colours, where the
// terminal erases and scrolls in the background colour (back colour erase).
// Elsewhere (tmux, screen) every blank row scrolled in would have to be
// painted blank by blank, nearly tripling the output of a listing; there
// the program keeps the terminal's own colours. So it does when the user
// asks for no colour by setting NO_COLOR (to anything but the empty string).
void chooseColours() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && noColour[0] != '\0') return;
  if (has_colors() && tigetflag("bce") > 0) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
}

// Writes all of `bytes` to `fd` (a terminal), as far as it takes them.
void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The terminal's string for `name` (csr, ind, cup, hpa), or null if it has none.
const char* capability(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

}  // namespace

CursesTerminal::CursesTerminal(std::FILE* input, std::FILE* output, bool unicodeGlyphs,
                               const char* terminalType)
    : guard_(input, output, terminalType),
      inputFd_(fileno(input)),
      outputFd_(fileno(output)),
      unicode_(unicodeGlyphs) {
  chooseColours();
  scrollok(stdscr, FALSE);  // the model scrolls; curses only copies it
  idlok(stdscr, TRUE);      // rows that moved are moved by the terminal itself
  canScrollRegion_ =
      capability("csr") != nullptr && capability("ind") != nullptr && capability("cup") != nullptr;
}

CursesTerminal::~CursesTerminal() {
  restore();
}

void CursesTerminal::restore() {
  if (isendwin() == FALSE) giveBackRegion();
  guard_.restore();
}

// Shows the model; while the terminal is too small, waits at the notice.
void CursesTerminal::show(const Screen& screen) {
  model_ = &screen;
  takeResize();
  if (!terminalFits(COLS, LINES)) waitUntilLargeEnough();
  mirror(screen);
}

// Copies the cells that differ from what was copied last time, puts the
// cursor where the model has it, and lets curses send the difference.
void CursesTerminal::mirror(const Screen& screen) {
  if (takeRegionLost()) regionTop_ = regionBottom_ = 0;  // back from Ctrl-Z: curses set it so
  if (!mirrorValid_) {
    giveBackRegion();
    erase();
    clearok(curscr, TRUE);
  } else {
    const int scrolled = rowsScrolled(screen);
    if (!changesStayInWindow(screen, scrolled)) {
      giveBackRegion();
    } else if (scrolled > 0 || regionTop_ != 0) {
      showWindowFrame(screen, scrolled);
      return;
    }
  }
  for (int row = 1; row <= screenRows; ++row) {
    int column = 1;
    while (column <= screenColumns) {
      const auto differs = [&](int c) {
        return !mirrorValid_ || shown_[cellIndex(row)][cellIndex(c)] != screen.cell(row, c);
      };
      if (!differs(column)) {
        ++column;
        continue;
      }
      const int first = column;
      while (column <= screenColumns && differs(column)) ++column;
      copyCells(screen, row, first, column - 1);
    }
  }
  mirrorValid_ = true;
  shownWindowTop_ = screen.windowTop();
  shownWindowBottom_ = screen.windowBottom();
  shownScrolls_ = screen.scrollCount();
  // Column 81 (the wrap still pending) shows the cursor on the last column.
  move(screen.cursorRow() - 1, std::min(screen.cursorColumn(), screenColumns) - 1);
  refresh();
}

// How many rows the model's print window has scrolled since the last show,
// when the window is the one shown then and some of its rows are still on
// the screen; 0 otherwise (the rows are then copied as any change is).
int CursesTerminal::rowsScrolled(const Screen& screen) const {
  if (!canScrollRegion_ || screen.windowTop() != shownWindowTop_ ||
      screen.windowBottom() != shownWindowBottom_ || screen.scrollCount() < shownScrolls_)
    return 0;
  const std::uint64_t rows = screen.scrollCount() - shownScrolls_;
  const auto height = static_cast<std::uint64_t>(screen.windowBottom() - screen.windowTop() + 1);
  return rows < height ? static_cast<int>(rows) : 0;
}

// Whether this show changes nothing outside the print window (once the
// window's rows are moved up by `scrolled`), leaves its last column alone (a
// character there could wrap and scroll the region) and puts the cursor in
// it: the terminal may then keep the window as its scroll region, for every
// move within it stays in it.
bool CursesTerminal::changesStayInWindow(const Screen& screen, int scrolled) const {
  const int top = screen.windowTop(), bottom = screen.windowBottom();
  if (!canScrollRegion_ || (regionTop_ != 0 && (regionTop_ != top || regionBottom_ != bottom)))
    return false;
  if (screen.cursorRow() < top || screen.cursorRow() > bottom) return false;
  for (int row = 1; row <= screenRows; ++row) {
    const bool inWindow = row >= top && row <= bottom;
    const int from = inWindow ? row + scrolled : row;  // the shown row that lands here
    for (int column = 1; column <= screenColumns; ++column) {
      const unsigned char was =
          !inWindow || from <= bottom ? shown_[cellIndex(from)][cellIndex(column)] : ' ';
      if (screen.cell(row, column) == was) continue;
      if (!inWindow || column == screenColumns) return false;
    }
  }
  return true;
}

// A show that changes only the print window, sent by the back end itself
// with the window kept as the terminal's scroll region (window_frame.h);
// curses is then brought to the same picture with its own output thrown
// away, so that it knows what the terminal shows and where the cursor is.
void CursesTerminal::showWindowFrame(const Screen& screen, int scrolled) {
  std::string bytes;
  FrameCursor cursor;
  if (regionTop_ != screen.windowTop() || regionBottom_ != screen.windowBottom()) {
    bytes = tiparm(capability("csr"), screen.windowTop() - 1, screen.windowBottom() - 1);
    regionTop_ = screen.windowTop();
    regionBottom_ = screen.windowBottom();
    keepRegionReset(tiparm(capability("csr"), 0, LINES - 1));
  } else {
    getyx(curscr, cursor.row, cursor.column);  // where the last show left it
    ++cursor.row;
    ++cursor.column;
    cursor.known = true;
  }
  bytes += windowFrameBytes(screen, shown_, scrolled, cursor,
                            {capability("cup"), capability("ind"), capability("hpa")}, unicode_);
  writeAll(outputFd_, bytes);
  // Curses' picture: the window's rows copied whole, the cursor placed, and
  // what curses would send for them sent nowhere (Ctrl-Z held off meanwhile,
  // so that its reset of the terminal is never sent there).
  for (int row = screen.windowTop(); row <= screen.windowBottom(); ++row)
    copyCells(screen, row, 1, screenColumns);
  move(screen.cursorRow() - 1, std::min(screen.cursorColumn(), screenColumns) - 1);
  sigset_t suspend, previous;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_BLOCK, &suspend, &previous);
  const int terminal = dup(outputFd_);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (terminal >= 0 && nowhere >= 0 && dup2(nowhere, outputFd_) >= 0) {
    refresh();
    dup2(terminal, outputFd_);
  } else {
    clearok(curscr, TRUE);  // curses cannot be told quietly: it repaints instead
    refresh();
  }
  if (nowhere >= 0) close(nowhere);
  if (terminal >= 0) close(terminal);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  shownWindowTop_ = screen.windowTop();
  shownWindowBottom_ = screen.windowBottom();
  shownScrolls_ = screen.scrollCount();
}

// Makes the whole screen the terminal's scroll region again, if it is not,
// and puts the cursor back where curses last left it (setting a region
// moves it). Written directly, as the window's frames are: curses' own
// output is flushed by every refresh, and this comes between two.
void CursesTerminal::giveBackRegion() {
  if (regionTop_ == 0) return;
  int row = 0, column = 0;
  getyx(curscr, row, column);
  std::string bytes = tiparm(capability("csr"), 0, LINES - 1);
  bytes += tiparm(capability("cup"), row, column);
  writeAll(outputFd_, bytes);
  regionTop_ = regionBottom_ = 0;
  keepRegionReset(nullptr);
}

// Columns first to last of one row, as the terminal's glyphs.
void CursesTerminal::copyCells(const Screen& screen, int row, int first, int last) {
  std::vector<cchar_t> cells(static_cast<std::size_t>(last - first + 1));
  for (int column = first; column <= last; ++column) {
    const unsigned char c = screen.cell(row, column);
    const wchar_t glyph[2] = {
        unicode_ ? static_cast<wchar_t>(cp437ToUnicode(c)) : static_cast<wchar_t>(cp437ToAscii(c)),
        L'\0'};
    setcchar(&cells[static_cast<std::size_t>(column - first)], glyph, A_NORMAL, 0, nullptr);
    shown_[cellIndex(row)][cellIndex(column)] = c;
  }
  // Copies without moving the cursor: nothing wraps, nothing scrolls.
  mvadd_wchnstr(row - 1, first - 1, cells.data(), static_cast<int>(cells.size()));
}

// Blocks (in the kernel) until a key the program knows arrives; a change of
// size meanwhile repaints the screen.
Key CursesTerminal::waitKey() {
  for (;;) {
    if (takeResize() && model_ != nullptr) show(*model_);
    if (const auto raw = readWaiting()) {
      if (const auto key = keyOf(*raw)) return *key;
      continue;  // a key the program does not use
    }
    awaitInput();
  }
}

// Reads and drops every key already typed.
void CursesTerminal::discardPendingKeys() {
  while (readWaiting()) {
  }
}

// Takes one waiting key, if any, without waiting: was it Esc? Esc with keys
// right behind it counts: during a listing, keys typed ahead pile up behind
// an Esc just as Alt's key does.
bool CursesTerminal::escPressed() {
  if (takeResize() && model_ != nullptr) show(*model_);
  const auto raw = readWaiting(false);
  if (!raw) {
    endIfHungUp();
    return false;
  }
  return keyOf(*raw) == keys::escape;
}

void CursesTerminal::pause(double seconds) {
  sleepFor(seconds);
}

// What a key read means to the program; nullopt for one it does not use.
std::optional<Key> CursesTerminal::keyOf(const RawKey& raw) {
  switch (raw.kind) {
    case RawKey::character:
      return keyFromCurses(false, raw.code);
    case RawKey::keyCode:
      return keyFromCurses(true, raw.code);
    case RawKey::undecodable:
      return keys::foreignCharacter;  // typed as "?", so that no digits join across it
    case RawKey::unbound:
      break;
  }
  return std::nullopt;
}

// One key that is already waiting, without waiting for one. Curses decodes
// the function keys; the characters are decoded here, byte by byte in the
// locale's encoding, so that bytes which make no character are one
// undecodable key each and never swallow the keys after them. Esc followed at
// once by another key (Alt with a key) is one unbound key when
// `altAsOneKey`, and so is the LF of a CR LF. When there was input to read and none came, the input
// has ended (EndOfInput), as it has after a wait that found it closed.
std::optional<CursesTerminal::RawKey> CursesTerminal::readWaiting(bool altAsOneKey) {
  const bool inputWaiting = inputSeen_ || held_ >= 0 || inputReadable();
  inputSeen_ = false;
  const auto first = nextInput();
  if (!first) {
    if (hangUpSeen_ || (inputWaiting && inputEnded())) throw EndOfInput();
    return std::nullopt;
  }
  hangUpSeen_ = false;
  if (*first > 0xFF) {
    lineEnds_.dropped(0);
    return RawKey{RawKey::keyCode, static_cast<std::uint32_t>(*first)};
  }
  const auto character = decodeCharacter(static_cast<unsigned char>(*first));
  if (!character) {
    lineEnds_.dropped(0);
    return RawKey{RawKey::undecodable, 0};
  }
  if (lineEnds_.dropped(*character)) return RawKey{RawKey::unbound, 0};
  if (*character == keys::escape && altAsOneKey) {
    if (const auto next = nextInput()) {  // Alt and a key: the whole key goes
      if (*next <= 0xFF) decodeCharacter(static_cast<unsigned char>(*next));
      return RawKey{RawKey::unbound, 0};
    }
  }
  return RawKey{RawKey::character, static_cast<std::uint32_t>(*character)};
}

// The next byte or function key (a KEY_ value above 0xFF) waiting: the one
// held back first, then what curses has. nullopt when nothing is waiting.
std::optional<int> CursesTerminal::nextInput() {
  if (held_ >= 0) return std::exchange(held_, -1);
  const int c = wgetch(stdscr);
  if (c == ERR) return std::nullopt;
  return c;
}

// The character that starts with byte `lead`, its other bytes read as they
// are waiting (a terminal sends them together). nullopt for bytes that make
// no character; a byte that breaks off a character is held back, since it
// may start one of its own.
std::optional<char32_t> CursesTerminal::decodeCharacter(unsigned char lead) {
  std::mbstate_t state{};
  char byte = static_cast<char>(lead);
  bool firstByte = true;
  for (;;) {
    wchar_t wide = 0;
    const std::size_t n = std::mbrtowc(&wide, &byte, 1, &state);
    if (n == static_cast<std::size_t>(-2)) {  // a valid start, more to come
      auto next = nextInput();
      if (!next && waitForInput(inputFd_, kRestOfCharacterSeconds, false) == InputWait::input) {
        next = nextInput();  // the rest of it came a moment later (a slow line)
      }
      if (!next) return std::nullopt;
      if (*next > 0xFF) {
        held_ = *next;
        return std::nullopt;
      }
      byte = static_cast<char>(*next);
      firstByte = false;
      continue;
    }
    if (n == static_cast<std::size_t>(-1)) {
      if (!firstByte) held_ = static_cast<unsigned char>(byte);
      return std::nullopt;
    }
    return static_cast<char32_t>(wide);
  }
}

// Bytes are waiting in the kernel for curses to read.
bool CursesTerminal::inputReadable() const {
  pollfd poller{inputFd_, POLLIN, 0};
  return poll(&poller, 1, 0) > 0 && (poller.revents & POLLIN) != 0;
}

// The input has ended: the terminal hung up or failed, or it reads as
// readable with nothing to read (a read would return no bytes).
bool CursesTerminal::inputEnded() const {
  pollfd poller{inputFd_, POLLIN, 0};
  if (poll(&poller, 1, 0) <= 0) return false;
  if ((poller.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  int waiting = 0;
  return ioctl(inputFd_, FIONREAD, &waiting) == 0 && waiting == 0;
}

// Sleeps until a key may be waiting, the terminal changes size or a signal
// comes; notes what the wait found for the next read.
void CursesTerminal::awaitInput() {
  switch (waitForInput(inputFd_, -1, true)) {
    case InputWait::input:
      inputSeen_ = true;
      break;
    case InputWait::hungUp:
      hangUpSeen_ = true;
      break;
    case InputWait::timedOut:
    case InputWait::resized:
      break;
  }
}

// The listing's key test found no key: stop here if the terminal has closed.
void CursesTerminal::endIfHungUp() {
  if (waitForInput(inputFd_, 0, false) == InputWait::hungUp) throw EndOfInput();
}

// Takes a change of terminal size: curses learns the new size, and the next
// show repaints everything. False when the size has not changed.
bool CursesTerminal::takeResize() {
  if (!takeResizeSignal()) return false;
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  mirrorValid_ = false;
  giveBackRegion();  // of the new size (a terminal may or may not have reset it)
  return true;
}

// Shows the size notice until the terminal is large enough. Keys typed
// meanwhile are dropped: they would answer a question nobody can see.
void CursesTerminal::waitUntilLargeEnough() {
  while (!terminalFits(COLS, LINES)) {
    showSizeNotice();
    while (!takeResize()) {
      discardPendingKeys();
      awaitInput();
    }
  }
  mirrorValid_ = false;
}

void CursesTerminal::showSizeNotice() {
  erase();
  const auto lines = sizeNotice(COLS, LINES);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < LINES; ++i) {
    mvaddnstr(i, 0, lines[static_cast<std::size_t>(i)].c_str(), COLS);
  }
  clearok(curscr, TRUE);
  refresh();
}

}  // namespace tabrelix

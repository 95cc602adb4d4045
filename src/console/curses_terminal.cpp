#include "console/curses_terminal.h"

#include <curses.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <vector>

#include "core/cp437.h"
#include "console/curses_keys.h"
#include "console/input_wait.h"
#include "console/signals.h"
#include "console/size_notice.h"

namespace tabrelix {

namespace {

// Light grey (colour 7) on black as the terminal's normal colours, where the
// terminal erases and scrolls in the background colour (back colour erase).
// Elsewhere (tmux, screen) every blank row scrolled in would have to be
// painted blank by blank, nearly tripling the output of a listing; there
// the program keeps the terminal's own colours.
void chooseColours() {
  if (has_colors() && tigetflag("bce") > 0) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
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
  if (!mirrorValid_) {
    erase();
    clearok(curscr, TRUE);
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
  // Column 81 (the wrap still pending) shows the cursor on the last column.
  move(screen.cursorRow() - 1, std::min(screen.cursorColumn(), screenColumns) - 1);
  refresh();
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
      if (const auto key = keyFromCurses(raw->isKeyCode, raw->code)) return *key;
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

// Takes one waiting key, if any, without waiting: was it Esc?
bool CursesTerminal::escPressed() {
  if (takeResize() && model_ != nullptr) show(*model_);
  const auto raw = readWaiting();
  if (!raw) {
    endIfHungUp();
    return false;
  }
  return keyFromCurses(raw->isKeyCode, raw->code) == keys::escape;
}

void CursesTerminal::pause(double seconds) {
  sleepFor(seconds);
}

// One key that is already waiting, without waiting for one. When the last
// wait said the input had closed, or said twice running that input was there
// and no key came of it, the input has ended: EndOfInput.
std::optional<CursesTerminal::RawKey> CursesTerminal::readWaiting() {
  wint_t code = 0;
  const int status = get_wch(&code);
  if (status != ERR) {
    inputSeen_ = hangUpSeen_ = false;
    emptyWakeups_ = 0;
    return RawKey{status == KEY_CODE_YES, static_cast<std::uint32_t>(code)};
  }
  if (hangUpSeen_) throw EndOfInput();
  if (inputSeen_ && ++emptyWakeups_ >= 2) throw EndOfInput();
  inputSeen_ = false;
  return std::nullopt;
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

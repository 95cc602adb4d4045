#include "console/terminal_guard.h"

#include <curses.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/signals.h"

namespace tabrelix {

namespace {
// Long enough for the rest of a key's escape sequence to arrive, short
// enough that Esc stops a listing at once.
constexpr int kEscDelayMs = 25;
}  // namespace

TerminalGuard::TerminalGuard(std::FILE* input, std::FILE* output, const char* terminalType)
    : inputFd_(fileno(input)) {
  haveSaved_ = tcgetattr(inputFd_, &saved_) == 0;
  // Our own handler first, so that curses leaves the size changes to us.
  installResizeHandler();
  use_tioctl(TRUE);  // the size the terminal reports, whatever LINES and COLUMNS say
  session_ = newterm(terminalType, output, input);
  if (session_ != nullptr) set_term(session_);
  // A screen needs a terminal that can put the cursor anywhere.
  const char* cursorAddress = session_ ? tigetstr("cup") : nullptr;
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    restore();
    const char* type = terminalType ? terminalType : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") + (type ? type : "") +
                             "\"");
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
}

void TerminalGuard::restore() {
  if (session_ == nullptr) return;
  endwin();
  delscreen(session_);
  session_ = nullptr;
  if (haveSaved_) tcsetattr(inputFd_, TCSANOW, &saved_);
}

}  // namespace tabrelix

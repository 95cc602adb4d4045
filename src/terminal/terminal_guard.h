#pragma once

#include <termios.h>

#include <cstdio>

struct screen;  // the curses session (SCREEN)

// Holds a real terminal in the program's mode for as long as it lives, and
// gives it back as it found it on every way out: choice 6, end of input, a
// signal (turned into Interrupted and unwound), any error that unwinds, and
// even a fatal fault of the program's own (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS), whose handler gives the terminal back and lets
// the signal end the program as it would have.
namespace tabrelix {

class TerminalGuard {
 public:
  // Starts curses on the terminal behind `input` and `output`, of type
  // `terminalType` ($TERM when null): keys one at a time without echo,
  // signals from Ctrl-C kept, no translation of Enter, function keys decoded,
  // Esc told apart from a key sequence within 25 ms, no flow control (Ctrl-S
  // does not freeze the screen). Throws
  // std::runtime_error when the terminal cannot be used.
  TerminalGuard(std::FILE* input, std::FILE* output, const char* terminalType = nullptr);
  ~TerminalGuard() { restore(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Ends curses and puts the terminal's modes back; later calls do nothing.
  void restore();

 private:
  ::screen* session_ = nullptr;
  int inputFd_;
  int outputFd_;
  termios saved_{};
  bool haveSaved_ = false;
};

// While the program keeps a scroll region on the terminal, `bytes` make the
// whole screen the region again (null: none is kept). A fault or Ctrl-Z
// sends them before the terminal is given back, so that the shell's screen
// never scrolls as a band.
void keepRegionReset(const char* bytes);

// A Ctrl-Z came since the last call: the terminal's scroll region is its
// whole screen again (curses sets it so when the program comes back).
bool takeRegionLost();

}  // namespace tabrelix

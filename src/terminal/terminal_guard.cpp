#include "terminal/terminal_guard.h"

#include <curses.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "terminal/signals.h"

namespace tabrelix {

namespace {
// Long enough for the rest of a key's escape sequence to arrive, short
// enough that Esc stops a listing at once.
constexpr int kEscDelayMs = 25;

// The signals of a fault of the program's own: they cannot be turned into an
// exception and unwound, so their handler gives the terminal back itself.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kFaultSignalCount = sizeof kFaultSignals / sizeof kFaultSignals[0];

// What the fault handler needs, ready before any fault, for only
// async-signal-safe calls may give the terminal back from inside a handler:
// the bytes that leave the program's screen modes and the shell's tty modes.
// Set while a guard holds the terminal. Mutable and static, as the signal
// flags are, because a signal handler can reach nothing else.
struct FaultRestore {
  volatile std::sig_atomic_t armed = 0;
  bool installed = false;  // the handlers are in place, `previous` holds what was
  int inputFd = -1;
  int outputFd = -1;
  bool haveSaved = false;
  termios saved{};
  char leave[512] = {};
  std::size_t leaveLength = 0;
  struct sigaction previous[kFaultSignalCount] = {};
};
FaultRestore faultRestore;

extern "C" void onFault(int signal) {
  if (faultRestore.armed != 0) {
    faultRestore.armed = 0;
    const ssize_t ignored =
        write(faultRestore.outputFd, faultRestore.leave, faultRestore.leaveLength);
    (void)ignored;
    if (faultRestore.haveSaved) tcsetattr(faultRestore.inputFd, TCSANOW, &faultRestore.saved);
  }
  // The handler was reset to the default on entry (SA_RESETHAND): the signal
  // raised again, or the fault met again on return, ends the program.
  raise(signal);
}

// Appends the terminal's string for `capability` (if it has one) to the bytes
// that leave the program's modes.
void addLeaveString(const char* capability) {
  const char* text = tigetstr(capability);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(text);
  if (faultRestore.leaveLength + length > sizeof faultRestore.leave) return;
  std::memcpy(faultRestore.leave + faultRestore.leaveLength, text, length);
  faultRestore.leaveLength += length;
}

// Arms the fault handler for the terminal behind the two descriptors.
void armFaultRestore(int inputFd, int outputFd, const termios* saved) {
  faultRestore.inputFd = inputFd;
  faultRestore.outputFd = outputFd;
  faultRestore.haveSaved = saved != nullptr;
  if (saved != nullptr) faultRestore.saved = *saved;
  faultRestore.leaveLength = 0;
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) addLeaveString(capability);
  struct sigaction action {};
  action.sa_handler = onFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  for (std::size_t i = 0; i < kFaultSignalCount; ++i) {
    sigaction(kFaultSignals[i], &action, &faultRestore.previous[i]);
  }
  faultRestore.installed = true;
  faultRestore.armed = 1;
}

// Puts the fault handlers back as they were before the guard.
void disarmFaultRestore() {
  faultRestore.armed = 0;
  if (!faultRestore.installed) return;
  faultRestore.installed = false;
  for (std::size_t i = 0; i < kFaultSignalCount; ++i) {
    sigaction(kFaultSignals[i], &faultRestore.previous[i], nullptr);
  }
}

// Ctrl-S and Ctrl-Q stop and start nothing while the program runs: the
// program's tty mode (the one curses puts back after Ctrl-Z and fg) is
// without output flow control. The shell's mode keeps its own.
void turnOffFlowControl(int inputFd) {
  termios mode{};
  if (tcgetattr(inputFd, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(inputFd, TCSANOW, &mode) == 0) def_prog_mode();
}
}  // namespace

TerminalGuard::TerminalGuard(std::FILE* input, std::FILE* output, const char* terminalType)
    : inputFd_(fileno(input)), outputFd_(fileno(output)) {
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
  turnOffFlowControl(inputFd_);
  armFaultRestore(inputFd_, outputFd_, haveSaved_ ? &saved_ : nullptr);
}

void TerminalGuard::restore() {
  if (session_ == nullptr) return;
  disarmFaultRestore();
  endwin();
  delscreen(session_);
  session_ = nullptr;
  if (haveSaved_) tcsetattr(inputFd_, TCSANOW, &saved_);
}

}  // namespace tabrelix

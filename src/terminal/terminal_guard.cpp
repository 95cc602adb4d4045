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

// While the curses back end keeps a scroll region on the terminal (a
// listing's band), the bytes that make the whole screen the region again:
// sent before the screen is left on a fault or a suspension, so that the
// shell never scrolls a band of its screen. `regionLost` tells the back end
// that a suspension came, after which curses itself sets the whole screen.
struct RegionReset {
  char bytes[64] = {};
  volatile std::sig_atomic_t length = 0;
  volatile std::sig_atomic_t lost = 0;
  int outputFd = -1;
  bool wrapped = false;         // onSuspend stands before curses' own handler
  struct sigaction suspend {};  // that handler (or the default)
};
RegionReset regionReset;

// Sends the bytes that give the whole screen back as the scroll region, if a
// region is kept. Async-signal-safe.
void sendRegionReset() {
  const auto length = static_cast<std::size_t>(regionReset.length);
  if (length == 0 || regionReset.outputFd < 0) return;
  const ssize_t ignored = write(regionReset.outputFd, regionReset.bytes, length);
  (void)ignored;
  regionReset.length = 0;
}

// Ctrl-Z: the region given back, then curses suspends the program as it
// does (leaving its screen, and putting it back after fg).
extern "C" void onSuspend(int signal) {
  sendRegionReset();
  regionReset.lost = 1;
  const struct sigaction& next = regionReset.suspend;
  if ((next.sa_flags & SA_SIGINFO) == 0 && next.sa_handler != SIG_DFL &&
      next.sa_handler != SIG_IGN) {
    next.sa_handler(signal);
    return;
  }
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(signal, &stop, &ours);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(signal);
  sigaction(signal, &ours, nullptr);
}

// Puts onSuspend before the handler curses has for Ctrl-Z (none when the
// program was started with Ctrl-Z ignored: then it stays ignored).
void wrapSuspendHandler(int outputFd) {
  regionReset.outputFd = outputFd;
  struct sigaction current {};
  if (sigaction(SIGTSTP, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  regionReset.suspend = current;
  struct sigaction action {};
  action.sa_handler = onSuspend;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGTSTP, &action, nullptr) == 0) regionReset.wrapped = true;
}

// Puts curses' handler for Ctrl-Z back where onSuspend stood.
void unwrapSuspendHandler() {
  if (!regionReset.wrapped) return;
  regionReset.wrapped = false;
  sigaction(SIGTSTP, &regionReset.suspend, nullptr);
}

extern "C" void onFault(int signal) {
  sendRegionReset();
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
  wrapSuspendHandler(outputFd_);
}

void keepRegionReset(const char* bytes) {
  regionReset.length = 0;
  if (bytes == nullptr) return;
  const std::size_t length = std::strlen(bytes);
  if (length > sizeof regionReset.bytes) return;
  std::memcpy(regionReset.bytes, bytes, length);
  regionReset.length = static_cast<std::sig_atomic_t>(length);
}

bool takeRegionLost() {
  if (regionReset.lost == 0) return false;
  regionReset.lost = 0;
  return true;
}

void TerminalGuard::restore() {
  if (session_ == nullptr) return;
  unwrapSuspendHandler();
  regionReset.length = 0;
  disarmFaultRestore();
  endwin();
  delscreen(session_);
  session_ = nullptr;
  if (haveSaved_) tcsetattr(inputFd_, TCSANOW, &saved_);
}

}  // namespace tabrelix

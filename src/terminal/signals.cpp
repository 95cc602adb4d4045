/*
 * Turns signals into two flags that handlers set and ordinary code reads. waitSignals() names what
 * a wait holds back while it tests them; throwIfSignalled() then leaves by exception, and
 * endBySignal() ends the process. The exit flag is never cleared, so each later check throws
 * again.
 */
#include "terminal/signals.h"

#include <csignal>
#include <vector>

#include "terminal/terminal.h"

namespace tabrelix {

namespace {
volatile std::sig_atomic_t exitSignal = 0;
volatile std::sig_atomic_t resized = 0;

extern "C" void onExitSignal(int signal) {
  exitSignal = signal;
}
extern "C" void onResize(int) {
  resized = 1;
}
}  // namespace

std::span<const int> exitSignals() {
  // Built on the first call, since SIGRTMIN and SIGRTMAX need not be compile-time constants.
  static const std::vector<int> signals = [] {
    std::vector<int> list = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};
    for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) list.push_back(rt);
    return list;
  }();
  return signals;
}

void installExitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onExitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  for (int signal : exitSignals()) {
    struct sigaction previous {};
    // A null new action only queries, so an inherited SIG_IGN is left in place.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

int pendingExitSignal() {
  return exitSignal;
}

void throwIfSignalled() {
  if (exitSignal != 0) throw Interrupted(exitSignal);
}

void endBySignal(int signal) {
  // The default action must be back before the unblocking: a signal already pending would
  // otherwise run onExitSignal and merely set the flag. Raised while still blocked, it would just
  // stay pending.
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void installResizeHandler() {
  struct sigaction action {};
  action.sa_handler = onResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGWINCH, &action, nullptr);
}

bool resizePending() {
  return resized != 0;
}

bool takeResizeSignal() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

sigset_t waitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : exitSignals()) sigaddset(&set, signal);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace tabrelix

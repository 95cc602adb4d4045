#include "console/signals.h"

#include <csignal>

#include "console/terminal.h"

namespace tabrelix {

namespace {
volatile std::sig_atomic_t exitSignal = 0;

extern "C" void onExitSignal(int signal) { exitSignal = signal; }
}  // namespace

void installExitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onExitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int pendingExitSignal() { return exitSignal; }

void throwIfSignalled() {
  if (exitSignal != 0) throw Interrupted(exitSignal);
}

}  // namespace tabrelix

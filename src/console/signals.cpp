/*
 * Handlers here only record a signal in a flag, and ordinary code polls the flags and acts on
 * them. The exit flag stays set once raised, while the resize flag is cleared by whoever takes it.
 */
#include "console/signals.h"

#include <csignal>

#include "console/terminal.h"

namespace tabrelix {

namespace {
// Holds the signal number, which Interrupted carries on; a later exit signal overwrites an earlier
// one.
volatile std::sig_atomic_t exitSignal = 0;
volatile std::sig_atomic_t resized = 0;

extern "C" void onExitSignal(int signal) {
  exitSignal = signal;
}
extern "C" void onResize(int) {
  resized = 1;
}
}  // namespace

void installExitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onExitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int pendingExitSignal() {
  return exitSignal;
}

void throwIfSignalled() {
  if (exitSignal != 0) throw Interrupted(exitSignal);
}

void installResizeHandler() {
  struct sigaction action {};
  action.sa_handler = onResize;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART, a resize also interrupts a blocked read.
  action.sa_flags = 0;
  sigaction(SIGWINCH, &action, nullptr);
}

bool resizePending() {
  return resized != 0;
}

bool takeResizeSignal() {
  if (resized == 0) return false;
  // Several resizes before this point count as one.
  resized = 0;
  return true;
}

// Only builds the set; blocking it is left to the caller.
sigset_t waitSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&set, signal);
  return set;
}

}  // namespace tabrelix

#pragma once

#include <signal.h>

// SIGINT, SIGTERM and SIGHUP only set a flag; the blocking key reads see it
// and throw Interrupted, so the terminal is restored on the way out.
namespace tabrelix {

void installExitSignalHandlers();
// The signal received, or 0. Safe to call at any time.
int pendingExitSignal();
// Throws Interrupted if a signal arrived.
void throwIfSignalled();

// SIGWINCH (the terminal changed size) also only sets a flag; the curses
// back end takes it and repaints.
void installResizeHandler();
bool resizePending();     // the flag, left as it is
bool takeResizeSignal();  // the flag, cleared
// The signals a wait must notice (the three above and SIGWINCH): held back
// while the flags are tested and let through only inside the wait itself,
// so that none can arrive unseen between the test and the wait.
sigset_t waitSignals();

}  // namespace tabrelix

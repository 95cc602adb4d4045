#pragma once

#include <signal.h>

#include <span>

// The signals that end the program (Ctrl-C, Ctrl-\, a hang-up, kill, the
// timers, the user signals, ...) only set a flag; the blocking waits see it
// and throw Interrupted, so the terminal is given back on the way out, and
// the program then ends by that very signal (endBySignal), as a shell loop
// around it expects. A signal ignored when the program started (nohup, a
// background job) stays ignored.
namespace tabrelix {

// Every signal whose default action ends the process and that comes from
// outside it (not from a fault of its own, see TerminalGuard): SIGHUP,
// SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
// SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT and the real-time signals.
// SIGPIPE is left to its default: a closed pipe ends a transcript at once.
std::span<const int> exitSignals();

void installExitSignalHandlers();
// The signal received, or 0. Safe to call at any time.
int pendingExitSignal();
// Throws Interrupted if a signal arrived.
void throwIfSignalled();
// Ends the process by `signal` with its default action (unblocked and raised
// again); returns only if that did not end it.
void endBySignal(int signal);

// SIGWINCH (the terminal changed size) also only sets a flag; the curses
// back end takes it and repaints.
void installResizeHandler();
bool resizePending();     // the flag, left as it is
bool takeResizeSignal();  // the flag, cleared
// The signals a wait must notice (the exit signals and SIGWINCH): held back
// while the flags are tested and let through only inside the wait itself,
// so that none can arrive unseen between the test and the wait.
sigset_t waitSignals();

}  // namespace tabrelix

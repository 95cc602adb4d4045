#pragma once

// SIGINT, SIGTERM and SIGHUP only set a flag; the blocking key reads see it
// and throw Interrupted, so the terminal is restored on the way out.
namespace tabrelix {

void installExitSignalHandlers();
// The signal received, or 0. Safe to call at any time.
int pendingExitSignal();
// Throws Interrupted if a signal arrived.
void throwIfSignalled();

}  // namespace tabrelix

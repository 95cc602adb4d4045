#pragma once

#include <poll.h>

#include <span>

// The only ways the real-terminal back end (and the fix's NMEA feed) waits:
// for input, or for time to pass. All sleep in the kernel (no spinning) and
// wake at once for the signals that end the program, which they turn into
// Interrupted.
namespace tabrelix {

enum class InputWait {
  input,     // something is waiting to be read
  hungUp,    // the input has ended or failed (a closed terminal)
  timedOut,  // the time ran out, or another signal woke the wait
  resized,   // the terminal changed size (only when asked to wake for it)
};

// Waits until `fd` can be read, `seconds` have passed (a negative value: no
// limit) or, with `wakeOnResize`, the terminal changes size. `fd` < 0 waits
// for time and signals only. Throws Interrupted after SIGINT, SIGTERM or
// SIGHUP.
InputWait waitForInput(int fd, double seconds, bool wakeOnResize);

// Waits until one of `fds` has something to read (or has hung up) or
// `seconds` have passed (a negative value: no limit); each one's `revents`
// then says which. Returns how many are ready (0 when the time ran out or
// another signal woke the wait). Throws Interrupted after SIGINT, SIGTERM
// or SIGHUP. A server's wait for its clients and the next whole second.
int waitForAny(std::span<pollfd> fds, double seconds);

// Sleeps `seconds` on the monotonic clock (immune to the time of day
// jumping, at midnight or otherwise); keys typed meanwhile stay waiting.
// Throws Interrupted after SIGINT, SIGTERM or SIGHUP.
void sleepFor(double seconds);

}  // namespace tabrelix

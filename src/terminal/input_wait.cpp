#include "terminal/input_wait.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cmath>

#include "terminal/signals.h"

namespace tabrelix {

namespace {

// Holds the wait's signals back while the flags are tested, and restores the
// signal mask when a wait ends, by return or by exception. During the wait
// itself they are let through, even one that was blocked all along (a mask
// inherited from the parent): a signal already pending is seen at once.
class HeldSignals {
 public:
  HeldSignals() {
    const sigset_t held = waitSignals();
    sigprocmask(SIG_BLOCK, &held, &previous_);
    duringWait_ = previous_;
    for (int signal = 1; signal < NSIG; ++signal) {
      if (sigismember(&held, signal) == 1) sigdelset(&duringWait_, signal);
    }
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  const sigset_t* duringWait() const { return &duringWait_; }

 private:
  sigset_t previous_;
  sigset_t duringWait_;
};

timespec toTimespec(double seconds) {
  const double whole = std::floor(seconds);
  return timespec{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

}  // namespace

InputWait waitForInput(int fd, double seconds, bool wakeOnResize) {
  InputWait result = InputWait::timedOut;
  {  // the signals are let through again before Interrupted is thrown
    HeldSignals held;
    if (pendingExitSignal() == 0 && !(wakeOnResize && resizePending())) {
      pollfd poller{fd, POLLIN, 0};
      const timespec limit = toTimespec(seconds < 0 ? 0 : seconds);
      const int n = ppoll(fd >= 0 ? &poller : nullptr, fd >= 0 ? 1 : 0,
                          seconds < 0 ? nullptr : &limit, held.duringWait());
      if (n > 0) {
        const bool ended = (poller.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        result = ended ? InputWait::hungUp : InputWait::input;
      } else if (n < 0 && errno == EINTR && wakeOnResize && resizePending()) {
        result = InputWait::resized;
      }
    } else if (pendingExitSignal() == 0) {
      result = InputWait::resized;
    }
  }
  throwIfSignalled();
  return result;
}

int waitForAny(std::span<pollfd> fds, double seconds) {
  int ready = 0;
  {  // the signals are let through again before Interrupted is thrown
    HeldSignals held;
    for (pollfd& p : fds) p.revents = 0;
    if (pendingExitSignal() == 0) {
      const timespec limit = toTimespec(seconds < 0 ? 0 : seconds);
      const int n = ppoll(fds.data(), static_cast<nfds_t>(fds.size()),
                          seconds < 0 ? nullptr : &limit, held.duringWait());
      ready = n > 0 ? n : 0;
    }
  }
  throwIfSignalled();
  return ready;
}

void sleepFor(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  for (;;) {
    const std::chrono::duration<double> left = deadline - Clock::now();
    if (left.count() <= 0) return;
    waitForInput(-1, left.count(), false);
  }
}

}  // namespace tabrelix

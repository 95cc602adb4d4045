#pragma once

#include "terminal/terminal.h"

// A terminal that lists faster than the program does: every pause is a set
// share of the one asked for, everything else goes to the terminal it wraps.
// Only the end-to-end tests' own build of the program uses it (see
// TABRELIX_TEST_LISTING_PACE_SHARE in main.cpp and CMakeLists.txt; that build
// is never installed), so that a test in a real terminal does not wait out
// thirteen seconds of a page for nothing. The program a navigator runs keeps
// its pace, which the pace test checks on the real build.
namespace tabrelix {

class ScaledPaceTerminal : public Terminal {
 public:
  ScaledPaceTerminal(Terminal& terminal, double paceShare)
      : terminal_(terminal), paceShare_(paceShare) {}

  void show(const Screen& screen) override { terminal_.show(screen); }
  Key waitKey() override { return terminal_.waitKey(); }
  Key waitKeyAnswer() override { return terminal_.waitKeyAnswer(); }
  void discardPendingKeys() override { terminal_.discardPendingKeys(); }
  bool escPressed() override { return terminal_.escPressed(); }
  void pause(double seconds) override { terminal_.pause(seconds * paceShare_); }

 private:
  Terminal& terminal_;
  double paceShare_;
};

}  // namespace tabrelix

#pragma once

#include <cstdio>
#include <deque>
#include <string>

#include "console/terminal.h"

// The back end for pipes: keys are the bytes of standard input (newline is
// Enter, byte 27 Esc), and standard output gets a UTF-8 transcript, one line
// as each line is ended, a form-feed line where the screen is cleared.
// Piped input is a script, not keys typed ahead: nothing empties it, the
// Esc test takes a byte only when it is Esc, and pauses do not wait.
namespace tabrelix {

class PlainTerminal : public Terminal, public ScreenObserver {
 public:
  PlainTerminal(int inputFd, std::FILE* output) : inputFd_(inputFd), output_(output) {}

  void show(const Screen& screen) override;
  Key waitKey() override;
  void discardPendingKeys() override {}
  bool escPressed() override;
  void pause(double) override {}

  void lineEnded(std::string_view rowText) override;
  void screenCleared() override;
  // The last partial line, written when the program ends.
  void finish(const Screen& screen);

 private:
  // Reads more input into the buffer: blocking, or only what is waiting.
  // False at end of input (or when nothing is waiting).
  bool fill(bool block);

  int inputFd_;
  std::FILE* output_;
  std::deque<unsigned char> buffer_;
  bool ended_ = false;
};

}  // namespace tabrelix

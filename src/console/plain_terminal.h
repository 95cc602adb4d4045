#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "core/checked_write.h"

// The back end for pipes: keys are the bytes of standard input (newline is
// Enter, byte 27 Esc), and standard output gets a UTF-8 transcript, one line
// as each line is ended, a form-feed line where the screen is cleared.
// Piped input is a script, not keys typed ahead: nothing empties it, the
// Esc test takes a byte only when it is Esc, and pauses do not wait.
// A transcript that cannot be written ends the program: every show, wait and
// pause throws the WriteError once a write has failed.
namespace tabrelix {

class PlainTerminal : public Terminal, public ScreenObserver {
 public:
  PlainTerminal(int inputFd, std::FILE* output) : inputFd_(inputFd), output_(output) {}

  void show(const Screen& screen) override;
  Key waitKey() override;
  void discardPendingKeys() override {}
  bool escPressed() override;
  void pause(double) override;

  void lineEnded(std::string_view rowText) override;
  void screenCleared() override;
  // The last partial line, written and flushed when the program ends.
  // Throws WriteError when the transcript could not be written.
  void finish(const Screen& screen);

 private:
  // Reads more input into the buffer: blocking, or only what is waiting.
  // False at end of input (or when nothing is waiting).
  bool fill(bool block);
  void write(std::string_view text);
  void flushOutput();
  void throwIfWriteFailed() const;

  int inputFd_;
  std::FILE* output_;
  std::deque<unsigned char> buffer_;
  bool ended_ = false;
  std::optional<WriteError> writeError_;  // the first failed write, if any
};

}  // namespace tabrelix

#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "core/checked_write.h"
#include "core/utf8.h"
#include "terminal/line_ends.h"
#include "terminal/terminal.h"

// The back end for pipes: keys are the characters of standard input, read
// as UTF-8 (newline, CR or CR LF is Enter, byte 27 Esc; see takeKey), and a
// key that answers on its own takes a whole line. Standard output gets a
// UTF-8 transcript, one line as each line is ended, a form-feed line where
// the screen is cleared.
// Piped input is a script, not keys typed ahead: nothing empties it, the
// Esc test takes a byte only when it is Esc, and pauses do not wait.
// A transcript that cannot be written ends the program: every show, wait and
// pause throws the WriteError once a write has failed.
namespace tabrelix {

class PlainTerminal : public Terminal, public ScreenObserver {
 public:
  // `echoedByTerminal`: input and output are one terminal in its own line
  // mode (a terminal curses cannot drive), which echoes each answer and its
  // line end itself. Then every prompt is written (and flushed) before the
  // program waits for its answer, and the answer is not written again.
  PlainTerminal(int inputFd, std::FILE* output, bool echoedByTerminal = false)
      : inputFd_(inputFd), output_(output), echoed_(echoedByTerminal) {}

  void show(const Screen& screen) override;
  Key waitKey() override;
  Key waitKeyAnswer() override;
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
  std::optional<Key> takeKey();
  Utf8Decoded decodeWaiting() const;
  void write(std::string_view text);
  void flushOutput();
  void showPrompt();
  void throwIfWriteFailed() const;

  int inputFd_;
  std::FILE* output_;
  std::deque<unsigned char> buffer_;
  bool ended_ = false;
  CrLfFolding lineEnds_;
  std::optional<WriteError> writeError_;  // the first failed write, if any
  bool echoed_;
  const Screen* model_ = nullptr;  // the screen last shown
  std::size_t promptWritten_ = 0;  // cells of the current line already on the terminal
  bool answerEchoed_ = false;      // keys were read since: the terminal shows them
};

}  // namespace tabrelix

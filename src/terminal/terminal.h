#pragma once

#include <optional>
#include <stdexcept>

#include "core/key.h"
#include "core/screen.h"

// The outside world as the screens see it: a place to show the screen model,
// a keyboard and a clock. Back ends: a real terminal (curses), a pipe (plain
// transcript) and a scripted one for tests (headless).
namespace tabrelix {

// Thrown from a key wait when the input has ended: the program stops at once
// instead of waiting on a closed input.
struct EndOfInput : std::runtime_error {
  EndOfInput() : std::runtime_error("end of input") {}
};

// Thrown from a key wait when the input cannot be read (a directory, a
// descriptor that is not open): "read error: " and the system's text.
struct ReadError : std::runtime_error {
  explicit ReadError(int error);
  int errorNumber;
};

// Thrown from a wait after a signal that ends the program (see
// exitSignals), so that the terminal is restored on the way out.
struct Interrupted : std::runtime_error {
  explicit Interrupted(int signal) : std::runtime_error("interrupted"), signalNumber(signal) {}
  int signalNumber;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Make the terminal show the model (only what changed need be sent).
  virtual void show(const Screen& screen) = 0;
  // Block until a key arrives. Throws EndOfInput or Interrupted.
  virtual Key waitKey() = 0;
  // Block for a key that answers a question on its own (Y to go on): at a
  // keyboard the next key; a script gives a whole line, whose first key is
  // the answer (Enter for an empty line), so that the line's end never
  // answers the next question. Throws EndOfInput or Interrupted.
  virtual Key waitKeyAnswer() { return waitKey(); }
  // Empty the keyboard buffer: keys typed ahead never answer a question.
  virtual void discardPendingKeys() = 0;
  // Take one waiting key without waiting; true if it was Esc. Any other key
  // taken is dropped. (A script takes a byte only when it is Esc, so that
  // every answer reaches the prompt it was written for.)
  virtual bool escPressed() = 0;
  // The pace of a listing: wait this long while keys stay buffered.
  virtual void pause(double seconds) = 0;
};

}  // namespace tabrelix

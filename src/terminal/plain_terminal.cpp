#include "terminal/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/checked_write.h"
#include "core/cp437.h"
#include "terminal/input_wait.h"
#include "terminal/signals.h"

namespace tabrelix {

ReadError::ReadError(int error)
    : std::runtime_error(std::string("read error: ") + std::strerror(error)), errorNumber(error) {}

void PlainTerminal::show(const Screen& screen) {
  model_ = &screen;
  flushOutput();
}

// Reads more input into the buffer: blocking (asleep in the kernel, woken by
// the exit signals), or only what is waiting. False at end of input, or when
// nothing is waiting. Throws ReadError when the input cannot be read.
bool PlainTerminal::fill(bool block) {
  if (ended_) return false;
  if (block) {
    waitForInput(inputFd_, -1, false);
  } else {
    pollfd fd{inputFd_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) return false;
  }
  unsigned char bytes[4096];
  for (;;) {
    const ssize_t n = read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
      buffer_.insert(buffer_.end(), bytes, bytes + n);
      return true;
    }
    if (n == 0) {
      ended_ = true;
      return false;
    }
    if (errno == EINTR) {
      throwIfSignalled();
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {  // an input left non-blocking
      if (!block) return false;
      waitForInput(inputFd_, -1, false);
    } else {
      throw ReadError(errno);
    }
  }
}

Key PlainTerminal::waitKey() {
  if (echoed_ && buffer_.empty()) showPrompt();
  flushOutput();
  for (;;) {
    if (const auto key = takeKey()) return *key;
  }
}

// A whole line: its first key answers, the rest of it and its end are used up.
Key PlainTerminal::waitKeyAnswer() {
  std::optional<Key> first;
  for (;;) {
    Key key = keys::enter;
    try {
      key = waitKey();
    } catch (const EndOfInput&) {
      if (first) return *first;  // a last line without its line end
      throw;
    }
    if (key == keys::enter) return first.value_or(keys::enter);
    if (!first) first = key;
  }
}

// Reads one character from the input (blocking); its key, or nullopt for one
// that makes none (the LF of a CR LF, a control character outside ASCII).
// Bytes outside ASCII are read as UTF-8: one character, whatever its length,
// is one key; bytes that are no character are one foreign character.
std::optional<Key> PlainTerminal::takeKey() {
  if (buffer_.empty() && !fill(true)) throw EndOfInput();
  answerEchoed_ = echoed_;
  const unsigned char byte = buffer_.front();
  if (byte < 0x80) {
    buffer_.pop_front();
    if (lineEnds_.dropped(byte)) return std::nullopt;
    if (byte == '\r') return keys::enter;
    if (byte == 127) return keys::backspace;
    return byte;
  }
  Utf8Decoded decoded = decodeWaiting();
  while (decoded.status == Utf8Status::incomplete && fill(true)) decoded = decodeWaiting();
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(decoded.length));
  lineEnds_.dropped(0);
  if (decoded.status != Utf8Status::character) return keys::foreignCharacter;
  const Key key = typedCharacterKey(decoded.codePoint);
  if (key < 0) return std::nullopt;
  return key;
}

// The first character of the buffer (which is not empty), as UTF-8.
Utf8Decoded PlainTerminal::decodeWaiting() const {
  unsigned char bytes[4];
  const std::size_t n = std::min<std::size_t>(buffer_.size(), sizeof bytes);
  std::copy_n(buffer_.begin(), n, bytes);
  return decodeUtf8(std::span<const unsigned char>(bytes, n));
}

bool PlainTerminal::escPressed() {
  throwIfWriteFailed();
  if (buffer_.empty()) fill(false);
  if (!buffer_.empty() && buffer_.front() == keys::escape) {
    buffer_.pop_front();
    lineEnds_.dropped(keys::escape);
    return true;
  }
  return false;
}

void PlainTerminal::pause(double) {
  throwIfWriteFailed();
}

void PlainTerminal::lineEnded(std::string_view rowText) {
  if (answerEchoed_) {
    // The terminal's echo has shown the answer and ended the line.
  } else {
    const std::size_t from = std::min(promptWritten_, rowText.size());
    write(rowToUtf8(rowText.substr(from)) + '\n');  // as plainRow() writes a row
  }
  promptWritten_ = 0;
  answerEchoed_ = false;
}

void PlainTerminal::screenCleared() {
  write("\f\n");
  promptWritten_ = 0;
  answerEchoed_ = false;
}

// Before a wait at a terminal: the line the cursor stands on, up to the
// cursor, as far as it is not on the terminal yet (neither written nor
// echoed by the terminal as the answer was typed).
void PlainTerminal::showPrompt() {
  if (model_ == nullptr || !model_->hasPendingLine()) return;
  const std::string cells = model_->rowBytes(model_->cursorRow());
  const std::size_t upTo =
      std::min<std::size_t>(cells.size(), static_cast<std::size_t>(model_->cursorColumn() - 1));
  if (!answerEchoed_ && promptWritten_ < upTo) {
    write(rowToUtf8(std::string_view(cells).substr(promptWritten_, upTo - promptWritten_)));
  }
  promptWritten_ = std::max(promptWritten_, upTo);
  answerEchoed_ = false;
}

void PlainTerminal::finish(const Screen& screen) {
  if (screen.hasPendingLine()) lineEnded(screen.rowText(screen.cursorRow()));
  flushOutput();
}

// Called from inside the screen model: a failure is kept, and the next wait
// or show ends the program with it.
void PlainTerminal::write(std::string_view text) {
  if (writeError_) return;
  try {
    writeChecked(output_, text);
  } catch (const WriteError& error) {
    writeError_ = error;
  }
}

void PlainTerminal::flushOutput() {
  throwIfWriteFailed();
  flushChecked(output_);
}

void PlainTerminal::throwIfWriteFailed() const {
  if (writeError_) throw *writeError_;
}

}  // namespace tabrelix

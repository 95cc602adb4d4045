#include "console/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/input_wait.h"
#include "console/signals.h"
#include "core/checked_write.h"
#include "core/cp437.h"

namespace tabrelix {

ReadError::ReadError(int error)
    : std::runtime_error(std::string("read error: ") + std::strerror(error)), errorNumber(error) {}

void PlainTerminal::show(const Screen&) {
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
  flushOutput();
  if (buffer_.empty() && !fill(true)) throw EndOfInput();
  const unsigned char byte = buffer_.front();
  buffer_.pop_front();
  if (byte == '\r') return keys::enter;
  if (byte == 127) return keys::backspace;
  return byte;
}

bool PlainTerminal::escPressed() {
  throwIfWriteFailed();
  if (buffer_.empty()) fill(false);
  if (!buffer_.empty() && buffer_.front() == keys::escape) {
    buffer_.pop_front();
    return true;
  }
  return false;
}

void PlainTerminal::pause(double) {
  throwIfWriteFailed();
}

void PlainTerminal::lineEnded(std::string_view rowText) {
  write(rowToUtf8(rowText) + '\n');  // as plainRow() writes a row
}

void PlainTerminal::screenCleared() {
  write("\f\n");
}

void PlainTerminal::finish(const Screen& screen) {
  if (screen.hasPendingLine()) write(rowToUtf8(screen.rowText(screen.cursorRow())) + '\n');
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

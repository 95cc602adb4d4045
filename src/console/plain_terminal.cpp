#include "console/plain_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/cp437.h"
#include "console/signals.h"

namespace tabrelix {

void PlainTerminal::show(const Screen&) {
  std::fflush(output_);
}

bool PlainTerminal::fill(bool block) {
  if (ended_) return false;
  if (!block) {
    pollfd fd{inputFd_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) return false;
  }
  unsigned char bytes[4096];
  for (;;) {
    throwIfSignalled();
    const ssize_t n = read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
      buffer_.insert(buffer_.end(), bytes, bytes + n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;  // end of input, or an input that cannot be read
    return false;
  }
}

Key PlainTerminal::waitKey() {
  std::fflush(output_);
  if (buffer_.empty() && !fill(true)) throw EndOfInput();
  const unsigned char byte = buffer_.front();
  buffer_.pop_front();
  if (byte == '\r') return keys::enter;
  if (byte == 127) return keys::backspace;
  return byte;
}

bool PlainTerminal::escPressed() {
  if (buffer_.empty()) fill(false);
  if (!buffer_.empty() && buffer_.front() == keys::escape) {
    buffer_.pop_front();
    return true;
  }
  return false;
}

void PlainTerminal::lineEnded(std::string_view rowText) {
  const std::string line = rowToUtf8(rowText);  // as plainRow() writes a row
  std::fwrite(line.data(), 1, line.size(), output_);
  std::fputc('\n', output_);
}

void PlainTerminal::screenCleared() {
  std::fputs("\f\n", output_);
}

void PlainTerminal::finish(const Screen& screen) {
  if (screen.hasPendingLine()) {
    const std::string line = rowToUtf8(screen.rowText(screen.cursorRow()));
    std::fwrite(line.data(), 1, line.size(), output_);
    std::fputc('\n', output_);
  }
  std::fflush(output_);
}

}  // namespace tabrelix

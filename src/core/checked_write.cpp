#include "core/checked_write.h"

#include <cerrno>
#include <csignal>
#include <cstring>

namespace tabrelix {

namespace {

// errno as the failure left it, or EIO when a failing call did not set it.
int failureErrno() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

WriteError::WriteError(int error)
    : std::runtime_error(std::string("write error: ") + std::strerror(error)), errorNumber(error) {}

bool WriteError::brokenPipe() const {
  return errorNumber == EPIPE;
}

void writeChecked(std::FILE* stream, std::string_view data) {
  if (data.empty()) return;
  errno = 0;
  if (std::fwrite(data.data(), 1, data.size(), stream) != data.size()) {
    throw WriteError(failureErrno());
  }
}

void flushChecked(std::FILE* stream) {
  errno = 0;
  if (std::fflush(stream) != 0) throw WriteError(failureErrno());
  // A failure seen by an earlier unchecked write or flush, errno long gone.
  if (std::ferror(stream) != 0) throw WriteError(EIO);
}

int endAfterWriteError(const WriteError& error, std::string_view program, std::FILE* messages) {
  if (error.brokenPipe()) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);  // a blocked SIGPIPE falls through to a quiet status
    return 128 + SIGPIPE;
  }
  std::fprintf(messages, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               error.what());
  std::fflush(messages);
  return 1;
}

int writeStandardOutput(std::string_view text, std::string_view program) {
  try {
    writeChecked(stdout, text);
    flushChecked(stdout);
    return 0;
  } catch (const WriteError& error) {
    return endAfterWriteError(error, program);
  }
}

}  // namespace tabrelix

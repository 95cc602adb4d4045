// Output that cannot be written is an error the user hears about; a reader
// that went away ends the program quietly by SIGPIPE.
#include "core/checked_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tabrelix {
namespace {

// A stream whose reader has already closed its end, with SIGPIPE ignored as
// a parent may leave it: every write fails with EPIPE instead of a signal.
class ClosedPipe {
 public:
  ClosedPipe() {
    previous_ = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    close(fds[0]);
    stream_ = fdopen(fds[1], "w");
  }
  ~ClosedPipe() {
    std::fclose(stream_);
    std::signal(SIGPIPE, previous_);
  }
  std::FILE* stream() { return stream_; }

 private:
  void (*previous_)(int);
  std::FILE* stream_;
};

// The error a write to `stream` followed by a flush reports, or 0.
int failureOf(std::FILE* stream, const std::string& data) {
  try {
    writeChecked(stream, data);
    flushChecked(stream);
    return 0;
  } catch (const WriteError& error) {
    return error.errorNumber;
  }
}

TEST(CheckedWrite, GoodWritesArriveWhole) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  EXPECT_EQ(failureOf(stream, std::string("line\0with a nul\n", 16)), 0);
  EXPECT_EQ(std::string(buffer, size), std::string("line\0with a nul\n", 16));
  std::fclose(stream);
  std::free(buffer);
}

TEST(CheckedWrite, FullDeviceIsAWriteErrorInTheSystemsWords) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  try {
    writeChecked(full, "6\n");  // buffered: the failure comes with the flush
    flushChecked(full);
    FAIL() << "no error from /dev/full";
  } catch (const WriteError& error) {
    EXPECT_EQ(error.errorNumber, ENOSPC);
    EXPECT_FALSE(error.brokenPipe());
    EXPECT_STREQ(error.what(), "write error: No space left on device");
  }
  // The failure is remembered by the stream: a later flush still reports it.
  EXPECT_THROW(flushChecked(full), WriteError);
  std::fclose(full);
}

TEST(CheckedWrite, ClosedPipeIsABrokenPipe) {
  ClosedPipe pipe;
  try {
    writeChecked(pipe.stream(), "1\n");
    flushChecked(pipe.stream());
    FAIL() << "no error from a closed pipe";
  } catch (const WriteError& error) {
    EXPECT_TRUE(error.brokenPipe());
  }
}

TEST(CheckedWrite, EndingAfterAnErrorNamesItOnce) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* messages = open_memstream(&buffer, &size);
  EXPECT_EQ(endAfterWriteError(WriteError(ENOSPC), "tabrelix", messages), 1);
  std::fclose(messages);
  EXPECT_EQ(std::string(buffer, size), "tabrelix: write error: No space left on device\n");
  std::free(buffer);
}

TEST(CheckedWriteDeathTest, BrokenPipeEndsQuietlyBySigpipe) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_IGN);  // as an ignoring parent may leave it
        endAfterWriteError(WriteError(EPIPE), "tabrelix");
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGPIPE), "^$");
}

}  // namespace
}  // namespace tabrelix

#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// Writing to standard output (or any stream) as a command-line tool must: a
// write that fails is an error the user hears about, never a quiet loss of
// output, and a reader that has gone away (a closed pipe) ends the program at
// once and quietly. Standard library only.
namespace tabrelix {

// A write or flush that failed; `errorNumber` is the errno of the failure.
struct WriteError : std::runtime_error {
  explicit WriteError(int error);
  int errorNumber;
  // The reader has gone away (EPIPE): end quietly, as `yes | head` does.
  bool brokenPipe() const;
};

// Writes all of `data` to `stream`; throws WriteError when it cannot.
void writeChecked(std::FILE* stream, std::string_view data);
// Sends what `stream` holds buffered; throws WriteError on failure, and also
// when an earlier write to the stream failed unseen.
void flushChecked(std::FILE* stream);

// Ends a program after `error`, to be called once nothing else needs doing
// (the terminal given back). A broken pipe ends the process at once by
// SIGPIPE, quietly, whether the parent ignored that signal or not. Any other
// failure writes "<program>: write error: <the system's text>" to `messages`
// and returns 1, the status to exit with.
int endAfterWriteError(const WriteError& error, std::string_view program,
                       std::FILE* messages = stderr);

// Writes all of `text` to standard output and flushes it: 0, or after a
// failure what endAfterWriteError makes of it for `program`.
int writeStandardOutput(std::string_view text, std::string_view program);

}  // namespace tabrelix

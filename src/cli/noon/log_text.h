#pragma once

#include <string>

// A log read whole from a file or standard input, for the day's companions
// (a sight log for `tabrelix noon`, a compass log for `tabrelix compass`).
namespace tabrelix::cli::noon {

struct LogText {
  std::string text;
  std::string fault;  // empty when read
  int status = 1;     // the exit status of the fault: 1 unreadable, 65 not a log
};

// The whole of `path` ("-": standard input); larger than 16 MB is no such
// log (`what`, e.g. "a compass log").
LogText readLogText(const std::string& path, const std::string& what);

}  // namespace tabrelix::cli::noon

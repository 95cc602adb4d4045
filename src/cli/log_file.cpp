#include "cli/log_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tabrelix::cli {

namespace {

// The fault of a log that cannot be read, in the system's words.
LogFile unreadable(std::string_view path, int error) {
  return {Failure{"cannot read " + quotedLogName(path) + ": " + std::strerror(error)}, 1};
}

// The fault of a log beyond the bound.
LogFile tooLarge(std::string_view path, std::string_view what) {
  return {Failure{quotedLogName(path) + " is larger than " + std::to_string(largestLogBytes >> 20) +
                  " MB, expected " + std::string(what)},
          65};
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f != stdin) std::fclose(f);
  }
};

}  // namespace

std::string quotedLogName(std::string_view path) {
  return path == "-" ? "(standard input)" : "'" + std::string(path) + "'";
}

std::string logNameOfFaults(std::string_view path) {
  return path == "-" ? "(standard input)" : std::string(path);
}

LogFile readLogFile(const std::string& path, std::string_view what) {
  const std::unique_ptr<std::FILE, FileCloser> file(path == "-" ? stdin
                                                                : std::fopen(path.c_str(), "rb"));
  if (!file) return unreadable(path, errno);
  std::string text;
  // A plain file says its size: one too large is refused unread, and the
  // text is given its room at once rather than by doubling.
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode)) {
    if (static_cast<unsigned long long>(info.st_size) > largestLogBytes)
      return tooLarge(path, what);
    text.reserve(static_cast<std::size_t>(info.st_size));
  }
  // Read to the end all the same: a pipe, a device, or a file still growing.
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (text.size() + n > largestLogBytes) return tooLarge(path, what);  // held no further
    text.append(buffer, n);
  }
  if (std::ferror(file.get())) return unreadable(path, errno);
  return {std::move(text)};
}

}  // namespace tabrelix::cli

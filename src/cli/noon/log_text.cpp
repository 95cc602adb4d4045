/*
 * Reads a whole log into memory in 64 KB pieces and hands any trouble back in the fault and status
 * of the result, printing nothing itself.
 */
#include "cli/noon/log_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tabrelix::cli::noon {

namespace {

// A log larger than this is not one (10,000 sights take ~0.6 MB).
constexpr std::size_t largestLogBytes = 16u << 20;

}  // namespace

LogText readLogText(const std::string& path, const std::string& what) {
  LogText r;
  const std::string shown = path == "-" ? "(standard input)" : "'" + path + "'";
  std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    r.fault = "cannot read " + shown + ": " + std::strerror(errno);
    return r;
  }
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    r.text.append(buffer, n);
    // Tested after each append, so an endless pipe is stopped as well, at most one buffer past the
    // limit. Exactly 16 MB still passes.
    if (r.text.size() > largestLogBytes) {
      r.fault = shown + " is larger than 16 MB, expected " + what;
      r.status = 65;
      break;
    }
  }
  if (r.fault.empty() && std::ferror(f))
    r.fault = "cannot read " + shown + ": " + std::strerror(errno);
  if (f != stdin) std::fclose(f);
  return r;
}

}  // namespace tabrelix::cli::noon

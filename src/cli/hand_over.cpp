#include "cli/hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#ifndef TABRELIX_COMPANION_DIR_FROM_BIN
#define TABRELIX_COMPANION_DIR_FROM_BIN "../libexec/tabrelix"
#endif

namespace tabrelix::cli {

namespace {

// The folder of the running program, with its trailing slash, or "" if the
// kernel cannot say (then only the search below the current folder is tried).
bool ownFolder(char (&folder)[PATH_MAX]) {
  const ssize_t length = readlink("/proc/self/exe", folder, sizeof folder - 1);
  if (length <= 0) return false;
  folder[length] = '\0';
  char* slash = std::strrchr(folder, '/');
  if (slash == nullptr) return false;
  slash[1] = '\0';
  return true;
}

// Tries `<folder><sub>tabrelix-<name>`; returns only when it cannot be run.
void tryExec(const char* folder, const char* sub, const char* program, char** argv) {
  char path[PATH_MAX];
  const int length = std::snprintf(path, sizeof path, "%s%s%s", folder, sub, program);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return;
  execv(path, argv);
}

}  // namespace

int handOver(const char* name, char** argv) {
  char program[64];
  std::snprintf(program, sizeof program, "tabrelix-%s", name);
  char folder[PATH_MAX];
  if (ownFolder(folder)) {
    argv[0] = program;
    tryExec(folder, "", program, argv);  // beside this program (the build tree)
    const int besideError = errno;
    tryExec(folder, TABRELIX_COMPANION_DIR_FROM_BIN "/", program, argv);  // installed
    if (errno == ENOENT) errno = besideError;
  } else {
    errno = ENOENT;
  }
  std::fprintf(stderr, "tabrelix: cannot start %s (beside the program or in %s): %s\n", program,
               TABRELIX_COMPANION_DIR_FROM_BIN, std::strerror(errno));
  return 1;
}

}  // namespace tabrelix::cli

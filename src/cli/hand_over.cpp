#include "cli/hand_over.h"

#include <unistd.h>
#ifdef __linux__
#include <sys/auxv.h>
#endif

#include <cerrno>
#include <climits>
#include <cstddef>

#ifndef TABRELIX_COMPANION_DIR_FROM_BIN
#define TABRELIX_COMPANION_DIR_FROM_BIN "../libexec/tabrelix"
#endif

// Only readlink, execve, write and getauxval are called, and the
// environment read: the front door can then be built on the bare system
// calls (cli/bare_start.cpp) as well as on the C library.
extern char** environ;

namespace tabrelix::cli {

namespace {

// Text appended into a fixed buffer; false once it no longer fits.
class PathText {
 public:
  bool append(const char* text) {
    for (; *text != '\0'; ++text) {
      if (length_ + 1 >= sizeof text_) return false;
      text_[length_++] = *text;
    }
    text_[length_] = '\0';
    return true;
  }
  void cutAfter(std::size_t length) {
    length_ = length;
    text_[length_] = '\0';
  }
  const char* text() const { return text_; }
  std::size_t length() const { return length_; }

 private:
  char text_[PATH_MAX] = {};
  std::size_t length_ = 0;
};

// Appends the folder of `path`, with its trailing slash; false if it has
// no folder or does not fit.
bool appendFolderOf(PathText& folder, const char* path) {
  std::size_t end = 0;
  for (std::size_t at = 0; path[at] != '\0'; ++at)
    if (path[at] == '/') end = at + 1;
  if (end == 0) return false;
  for (std::size_t at = 0; at < end; ++at) {
    const char letter[2] = {path[at], '\0'};
    if (!folder.append(letter)) return false;
  }
  return true;
}

// The folder of the running program, with its trailing slash; false if it
// cannot be told. The path it was started by (AT_EXECFN) where that is the
// program itself and not a link to it: a folder on the way may be a link,
// as ".." from it is its real parent, but a link as the program would put
// the companions beside the link. Otherwise the kernel's own name of the
// program, which in a new process costs more (some 20 µs) than all the
// rest the door does.
bool ownFolder(PathText& folder) {
  char path[PATH_MAX];
#ifdef __linux__
  const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started != nullptr && readlink(started, path, sizeof path) < 0 && errno == EINVAL &&
      appendFolderOf(folder, started))
    return true;
  folder.cutAfter(0);
#endif
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return appendFolderOf(folder, path);
}

// Tries `<folder><sub><program>`; returns only when it cannot be run.
void tryExec(const PathText& folder, const char* sub, const char* program, char** argv) {
  PathText path;
  if (path.append(folder.text()) && path.append(sub) && path.append(program))
    execve(path.text(), argv, environ);
}

void say(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  while (length > 0) {
    const ssize_t written = write(2, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

// What a failed start means, in the C library's words for the faults an
// exec can meet.
const char* reasonOf(int error) {
  switch (error) {
    case ENOENT:
      return "No such file or directory";
    case EACCES:
      return "Permission denied";
    case ENOEXEC:
      return "Exec format error";
    case ENOMEM:
      return "Cannot allocate memory";
    case E2BIG:
      return "Argument list too long";
    case ENAMETOOLONG:
      return "File name too long";
    case ELOOP:
      return "Too many levels of symbolic links";
    case ETXTBSY:
      return "Text file busy";
    default:
      return "the system refused to start it";
  }
}

}  // namespace

int handOver(const char* name, char** argv) {
  PathText program;
  program.append("tabrelix-");
  program.append(name);
  PathText folder;
  if (ownFolder(folder)) {
    argv[0] = const_cast<char*>(program.text());
    tryExec(folder, "", program.text(), argv);  // beside this program (the build tree)
    const int besideError = errno;
    tryExec(folder, TABRELIX_COMPANION_DIR_FROM_BIN "/", program.text(), argv);  // installed
    if (errno == ENOENT) errno = besideError;
  } else {
    errno = ENOENT;
  }
  const int error = errno;
  say("tabrelix: cannot start ");
  say(program.text());
  say(" (beside the program or in " TABRELIX_COMPANION_DIR_FROM_BIN "): ");
  say(reasonOf(error));
  say("\n");
  return 1;
}

}  // namespace tabrelix::cli

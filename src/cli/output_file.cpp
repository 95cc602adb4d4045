#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/signals.h"

namespace tabrelix::cli {
namespace {

// The directory part of `path` with its slash ("" for the current directory)
// and the file name.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The permissions a newly created file gets: 0666 less the user's umask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(std::string targetPath) : target_(std::move(targetPath)) {
  placed_ = target_;
  struct stat info {};
  // A link is followed: the file it names is replaced, the link kept.
  if (lstat(target_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = realpath(target_.c_str(), nullptr)) {
      placed_ = real;
      std::free(real);
    }
  }
  // A pipe or a device (/dev/stdout, /dev/null) cannot be replaced by a file:
  // it is written straight to.
  if (stat(placed_.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    const int fd = open(placed_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || (stream_ = fdopen(fd, "wb")) == nullptr) {
      const int error = errno;
      if (fd >= 0) close(fd);
      fail(error);
      return;
    }
    direct_ = true;
    temporary_ = placed_;
    return;
  }
  const auto [directory, name] = splitPath(placed_);
  if (name.empty() || (stat(placed_.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
    fail(EISDIR);  // known before any work, not after it
    return;
  }
  std::string pattern = directory + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    fail(errno);
    return;
  }
  temporary_ = buffer.data();
  fchmod(fd, newFileMode());
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int error = errno;
    close(fd);
    fail(error);
  }
}

AtomicOutputFile::~AtomicOutputFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (!committed_ && !direct_ && !temporary_.empty()) unlink(temporary_.c_str());
}

void AtomicOutputFile::fail(int error) {
  if (fault_.empty()) fault_ = "cannot write '" + target_ + "': " + std::strerror(error);
}

bool AtomicOutputFile::write(std::string_view data) {
  if (!ok() || stream_ == nullptr) return false;
  if (std::fwrite(data.data(), 1, data.size(), stream_) != data.size()) {
    fail(errno);
    return false;
  }
  return true;
}

bool AtomicOutputFile::commit() {
  if (!ok()) return false;
  // A pipe or a device is only flushed; a file is also synced before it is
  // renamed into place, so a crash leaves the old file or the whole new one.
  if (std::fflush(stream_) != 0 || (!direct_ && fsync(fileno(stream_)) != 0)) fail(errno);
  if (std::fclose(stream_) != 0) fail(errno);
  stream_ = nullptr;
  if (!ok()) return false;
  if (!direct_) {
    struct stat info {};
    if (stat(placed_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      fail(EISDIR);  // a directory put there while the file was written
      return false;
    }
    if (std::rename(temporary_.c_str(), placed_.c_str()) != 0) {
      fail(errno);
      return false;
    }
  }
  committed_ = true;
  return true;
}

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
  constexpr std::size_t piece = 1u << 20;
  AtomicOutputFile file(path);
  for (std::size_t at = 0; file.ok() && at < contents.size(); at += piece) {
    throwIfSignalled();
    file.write(contents.substr(at, piece));
  }
  throwIfSignalled();
  if (file.ok()) file.commit();
  return file.fault();
}

}  // namespace tabrelix::cli

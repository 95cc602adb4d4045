#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "terminal/signals.h"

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

// What the link at `path` holds, or nothing when it is no link.
std::optional<std::string> linkText(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

// `path` with its links followed to the path of what they name, whether
// that exists or not; a loop of links is left where it stands (40 steps,
// as the system allows).
std::string followLinks(std::string path) {
  for (int step = 0; step < 40; ++step) {
    const auto text = linkText(path);
    if (!text) break;
    path = text->starts_with('/') ? *text : splitPath(path).first + *text;
  }
  return path;
}

// How much of a file is written between two looks for an exit signal.
constexpr std::size_t pieceBytes = 1u << 20;

// Writes `contents` into `file` in pieces, an exit signal stopping it.
void writeInPieces(AtomicOutputFile& file, std::string_view contents) {
  for (std::size_t at = 0; file.ok() && at < contents.size(); at += pieceBytes) {
    throwIfSignalled();
    file.write(contents.substr(at, pieceBytes));
  }
}

// What a file's sink throws when its file cannot take the bytes: the writer
// making them stops there, and the file's own fault is told.
struct FileNotWritten {};

// Writes one output into `file`: its bytes in pieces, or what its writer
// makes as it makes it.
void writeOutput(AtomicOutputFile& file, const OutputFileContents& contents) {
  if (!contents.writeBytes) {
    writeInPieces(file, contents.bytes);
    return;
  }
  // An exit signal stops a writer only where it looks for one itself (the
  // book between its pages): a drawing library stopped inside its own write
  // is left in no state to be closed.
  try {
    contents.writeBytes([&](std::string_view piece) {
      if (!file.write(piece)) throw FileNotWritten{};
    });
  } catch (const FileNotWritten&) {
    // file.fault() says why
  }
}

}  // namespace

std::string resolvedOutputPath(const std::string& path) {
  const std::string followed = followLinks(path);
  const auto [directory, name] = splitPath(followed);
  char* real = realpath(directory.empty() ? "." : directory.c_str(), nullptr);
  if (real == nullptr) return followed;
  std::string resolved = real;
  std::free(real);
  if (resolved != "/") resolved += '/';
  return resolved + name;
}

bool sameOutputFile(const std::string& a, const std::string& b) {
  if (a == b || resolvedOutputPath(a) == resolvedOutputPath(b)) return true;
  struct stat x {
  }, y{};
  return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

bool isTheLogFile(const std::string& path, const std::string& logPath) {
  if (logPath != "-") return sameOutputFile(path, logPath);
  struct stat in {
  }, out{};
  return fstat(STDIN_FILENO, &in) == 0 && S_ISREG(in.st_mode) && stat(path.c_str(), &out) == 0 &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

AtomicOutputFile::AtomicOutputFile(std::string targetPath) : target_(std::move(targetPath)) {
  // A link is followed: the file it names is replaced (or made), the link kept.
  placed_ = resolvedOutputPath(target_);
  struct stat info {};
  if (lstat(placed_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    fail(ELOOP);
    return;
  }
  const bool exists = stat(placed_.c_str(), &info) == 0;
  // A pipe or a device (/dev/stdout, /dev/null) cannot be replaced by a file:
  // it is written straight to.
  if (exists && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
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
  if (name.empty() || (exists && S_ISDIR(info.st_mode))) {
    fail(EISDIR);  // known before any work, not after it
    return;
  }
  // A file the user may not write is not replaced behind their back, though
  // the folder would let it be: cp refuses it too.
  if (exists && access(placed_.c_str(), W_OK) != 0) {
    fail(errno);
    return;
  }
  replaces_ = exists;
  mode_ = info.st_mode;
  owner_ = info.st_uid;
  group_ = info.st_gid;
  std::string pattern = directory + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    fail(errno);
    return;
  }
  temporary_ = buffer.data();
  takeOverMode(fd);
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    const int error = errno;
    close(fd);
    fail(error);
  }
}

void AtomicOutputFile::takeOverMode(int fd) {
  if (!replaces_) {
    fchmod(fd, newFileMode());
    return;
  }
  // The owner and group given back where the user may (the owner only by
  // the superuser, the group by a member of it); the mode after, as a
  // change of owner clears the set-id bits. What the user may not give is
  // left as the new file has it, as cp does.
  if ((owner_ != geteuid() || group_ != getegid()) && fchown(fd, owner_, group_) != 0)
    (void)fchown(fd, static_cast<uid_t>(-1), group_);
  fchmod(fd, mode_ & 07777);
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

bool AtomicOutputFile::finish() {
  if (!ok()) return false;
  if (finished_) return true;
  // A pipe or a device is only flushed; a file is also synced before it is
  // renamed into place, so a crash leaves the old file or the whole new one.
  if (std::fflush(stream_) != 0 || (!direct_ && fsync(fileno(stream_)) != 0)) fail(errno);
  if (std::fclose(stream_) != 0) fail(errno);
  stream_ = nullptr;
  finished_ = true;
  return ok();
}

bool AtomicOutputFile::commit() {
  if (!finish()) return false;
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
  AtomicOutputFile file(path);
  writeInPieces(file, contents);
  throwIfSignalled();
  if (file.ok()) file.commit();
  return file.fault();
}

std::string writeFilesTogether(std::span<const OutputFileContents> files,
                               const std::function<void()>& beforeCommit) {
  std::vector<std::unique_ptr<AtomicOutputFile>> outputs;
  for (const OutputFileContents& file : files) {
    outputs.push_back(std::make_unique<AtomicOutputFile>(file.path));
    if (!outputs.back()->ok()) return outputs.back()->fault();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    writeOutput(*outputs[i], files[i]);
    if (!outputs[i]->ok()) return outputs[i]->fault();
  }
  throwIfSignalled();
  if (beforeCommit) beforeCommit();
  for (const auto& output : outputs)
    if (!output->finish()) return output->fault();
  throwIfSignalled();
  for (const auto& output : outputs)
    if (!output->commit()) return output->fault();
  return {};
}

}  // namespace tabrelix::cli

#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/companion.h"

// An output file that appears whole or not at all: everything is written to a
// temporary file beside the target (same directory, so the rename cannot
// cross file systems) and renamed onto the target only when all of it was
// written. A failed or abandoned run leaves an existing target untouched and
// no temporary file behind. A link as the target is followed (the file it
// names is replaced, or made when it does not exist yet); a pipe or a device
// as the target is written straight to. A file replaced keeps its mode, and
// its owner and group where the user may give them; a file the user may not
// write is refused, as cp refuses it.
namespace tabrelix::cli {

class AtomicOutputFile {
 public:
  // Creates the temporary file at once, so that a target that cannot be
  // written (no such folder, no permission, a directory in the way) is known
  // before any work is done; see ok() and fault().
  explicit AtomicOutputFile(std::string targetPath);
  ~AtomicOutputFile();  // removes the temporary file unless committed
  AtomicOutputFile(const AtomicOutputFile&) = delete;
  AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

  bool ok() const { return fault_.empty(); }
  // What went wrong, for the user, e.g.
  // "cannot write 'sheet.png': Permission denied"; empty while all is well.
  const std::string& fault() const { return fault_; }
  const std::string& targetPath() const { return target_; }
  // The temporary file's path, for a library that writes to a path itself
  // (it must be done with the file before commit()).
  const std::string& temporaryPath() const { return temporary_; }

  // Appends `data`; false (and a fault) when the write fails.
  bool write(std::string_view data);
  // Makes the written file lasting, not yet in place: flushes, syncs,
  // closes. False (and a fault) when any step fails.
  bool finish();
  // Puts the file in place: finish() if not done yet, then the rename. False
  // (and a fault) when any step fails; the target is then as it was.
  bool commit();

 private:
  void fail(int error);
  // Gives the temporary file the mode and owner of the file it replaces, or
  // a new file's mode.
  void takeOverMode(int fd);
  std::string target_;
  std::string placed_;     // the file replaced: the target, or what its link names
  std::string temporary_;  // beside placed_; placed_ itself when written straight to
  bool direct_ = false;    // a pipe or a device, written straight to
  bool replaces_ = false;  // placed_ is a file that exists
  mode_t mode_ = 0;        // of the file replaced
  uid_t owner_ = 0;
  gid_t group_ = 0;
  std::FILE* stream_ = nullptr;
  bool finished_ = false;
  std::string fault_;
  bool committed_ = false;
};

// The file an output path names, for telling two spellings of one file
// apart from two files: links followed (a link whose file does not exist
// yet too), the folder made absolute without ".", ".." or links. The path as
// it was when its folder cannot be found (its open will say why).
std::string resolvedOutputPath(const std::string& path);

// True when two output paths name one file: the same resolved path, or one
// existing file (a hard link too).
bool sameOutputFile(const std::string& a, const std::string& b);

// True when writing `path` would overwrite the log `logPath`: one file by
// any spelling, or, for a log given as "-", standard input's own file (its
// device and inode), as in `tabrelix fix - --gpx log.csv < log.csv`.
bool isTheLogFile(const std::string& path, const std::string& logPath);

// Writes `contents` to `path` whole or not at all; the fault, or "" on success.
// An exit signal noted by the handlers (installExitSignalHandlers, as a
// command that writes files installs them first) stops it between pieces
// and before the rename: it throws Interrupted, the temporary file removed
// and the target as it was.
std::string writeFileAtomically(const std::string& path, std::string_view contents);

// The outputs of one run, put in place together or not at all: every file is
// opened and written whole first (its bytes, or what its writer makes), then
// `beforeCommit` runs (the run's standard output, say), then every file is
// synced, and only then are they renamed into place, one after the other. A
// failure at any step before the renames leaves every target as it was and
// no temporary file: the fault is returned ("" on success), and what a
// writer or `beforeCommit` throws (a write error, a drawing's fault,
// Interrupted from an exit signal between pieces) goes on up.
std::string writeFilesTogether(std::span<const OutputFileContents> files,
                               const std::function<void()>& beforeCommit);

}  // namespace tabrelix::cli

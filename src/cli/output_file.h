#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// An output file that appears whole or not at all: everything is written to a
// temporary file beside the target (same directory, so the rename cannot
// cross file systems) and renamed onto the target only when all of it was
// written. A failed or abandoned run leaves an existing target untouched and
// no temporary file behind. A link as the target is followed (the file it
// names is replaced); a pipe or a device as the target is written straight to.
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
  // Puts the file in place: flushes, syncs, closes, renames. False (and a
  // fault) when any step fails; the target is then as it was.
  bool commit();

 private:
  void fail(int error);
  std::string target_;
  std::string placed_;     // the file replaced: the target, or what its link names
  std::string temporary_;  // beside placed_; placed_ itself when written straight to
  bool direct_ = false;    // a pipe or a device, written straight to
  std::FILE* stream_ = nullptr;
  std::string fault_;
  bool committed_ = false;
};

// Writes `contents` to `path` whole or not at all; the fault, or "" on success.
// An exit signal noted by the handlers (installExitSignalHandlers, as a
// command that writes files installs them first) stops it between pieces
// and before the rename: it throws Interrupted, the temporary file removed
// and the target as it was.
std::string writeFileAtomically(const std::string& path, std::string_view contents);

}  // namespace tabrelix::cli

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"

// The companions' one reader of a log (a sight log, a compass log) from a
// file or standard input: one bound, one set of messages, one exit status
// rule for every companion that reads one.
namespace tabrelix::cli {

// A log larger than this is no log: a million sights take 45 to 90 MB, and
// `tabrelix fix` works a log of that size, so the bound leaves room for half
// as many again (the most a sight log may hold, fix/sight_log.h) with long
// notes on every line, while an endless device or a wrong file (a disk
// image, a video) is refused before it fills the memory. The text is held
// only while it is read: the fix of a log at both bounds takes about 280 MB
// for sights of the usual kind and 1.1 GB at the most (figures by hand on
// every row). Messages say it in MB (2^20 bytes), as "256 MB".
inline constexpr std::size_t largestLogBytes = std::size_t{256} << 20;

// A log as read: its whole text, or the fault in the user's words with the
// exit status it ends in: 1 for a log that cannot be read (no such file, a
// folder, no permission, a read error), 65 for one larger than
// largestLogBytes (bad data: no log is that large).
struct LogFile {
  Result<std::string> text;
  int status = 0;  // 0 when read, else 1 or 65
};

// The whole log at `path`, or standard input for "-". `what` names the log
// a file too large is not, e.g. "a sight log".
LogFile readLogFile(const std::string& path, std::string_view what);

// The log as the reader's messages name it: 'sights.csv' in quotes, or
// (standard input) for "-".
std::string quotedLogName(std::string_view path);

// The log as its faults are prefixed ("sights.csv:12: hs: ..."): the path
// as given, or (standard input) for "-".
std::string logNameOfFaults(std::string_view path);

}  // namespace tabrelix::cli

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The faults of a log (a sight log, a compass log) as a navigator is shown
// them: each on its line with its column and what was expected, the first
// ones kept and the rest counted, one line each.
namespace tabrelix::fix {

struct LogFault {
  int line = 0;         // 1-based line of the log
  std::string column;   // the column or setting name, or "row" / "log"
  std::string message;  // what is wrong, what is expected
};

// The faults a navigator is shown of one log: enough to mend it by, and the
// count of the rest.
constexpr std::size_t kFaultsKept = 50;

// Faults in line order (on one line, in the order found), at most
// kFaultsKept of them: the first ones by line; the rest only counted.
struct FaultList {
  std::vector<LogFault> kept;  // kept.size() <= kFaultsKept
  std::size_t notKept = 0;     // found beyond the first kFaultsKept

  void add(LogFault fault);
  bool empty() const { return kept.empty(); }
  // True when `line` is not beyond the faults kept: a fault there may be
  // kept (one on the last line kept, when the list is full, is counted).
  bool keeps(int line) const;
};

// One fault as the command prints it, always one line: "FILE:LINE: column: message".
std::string formatLogFault(std::string_view fileName, const LogFault& fault);

// A count as a reader reads it, its thousands set apart: "174,992".
std::string countText(std::size_t count);

// The line that closes a list of faults cut short: "… and 174,992 more
// faults"; empty when none were left out.
std::string moreFaultsLine(std::size_t notKept);

}  // namespace tabrelix::fix

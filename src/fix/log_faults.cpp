#include "fix/log_faults.h"

#include <algorithm>

namespace tabrelix::fix {

void FaultList::add(LogFault fault) {
  if (!keeps(fault.line)) {
    ++notKept;
    return;
  }
  const auto at = std::upper_bound(kept.begin(), kept.end(), fault.line,
                                   [](int line, const LogFault& f) { return line < f.line; });
  kept.insert(at, std::move(fault));
  if (kept.size() > kFaultsKept) {
    kept.pop_back();
    ++notKept;
  }
}

bool FaultList::keeps(int line) const {
  return kept.size() < kFaultsKept || line <= kept.back().line;
}

std::string countText(std::size_t count) {
  std::string text = std::to_string(count);
  for (std::size_t at = text.size(); at > 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

std::string moreFaultsLine(std::size_t notKept) {
  if (notKept == 0) return {};
  return "\u2026 and " + countText(notKept) + (notKept == 1 ? " more fault" : " more faults");
}

std::string formatLogFault(std::string_view fileName, const LogFault& fault) {
  std::string text = std::string(fileName) + ":" + std::to_string(fault.line) + ": " +
                     fault.column + ": " + fault.message;
  // A quoted cell may hold line breaks, and a fault may quote it (a value,
  // a column's name, a body's name): they are shown as the other outside
  // bytes are, so that each fault is one line of the report.
  for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos;
       at = text.find_first_of("\r\n", at + 4))
    text.replace(at, 1, text[at] == '\n' ? "\\x0a" : "\\x0d");
  return text;
}

}  // namespace tabrelix::fix

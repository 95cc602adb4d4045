/*
 * Runs a scripted session and compares its screen with a golden one. Both withRows and
 * screenMatches pass golden text through goldenRows, so they share one form: screenRows rows
 * without trailing blanks.
 */
#include "support/session.h"

#include <sstream>

#include "core/numeric.h"

namespace tabrelix::testing {

Session& Session::run() {
  // Running out of script is a normal end here; exited then stays false, which tells it from a
  // return of program.run().
  try {
    program.run();
    exited = true;
  } catch (const EndOfInput&) {
  }
  return *this;
}

std::vector<std::string> goldenRows(std::string_view text) {
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);  // after R"(
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start <= text.size() && rows.size() < screenRows) {
    const auto end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  rows.resize(screenRows);
  return rows;
}

std::string withRows(std::string_view golden,
                     std::initializer_list<std::pair<int, std::string_view>> rows) {
  std::vector<std::string> screen = goldenRows(golden);
  // Row numbers start at 1; at() throws for a number off the screen.
  for (const auto& [number, text] : rows) screen.at(toSize(number - 1)) = text;
  std::string text;
  // The newline goes before each row because goldenRows drops one leading newline; without it an
  // empty first row would be lost and the rest would move up.
  for (const std::string& row : screen) text += '\n' + row;
  return text;
}

::testing::AssertionResult screenMatches(const std::vector<std::string>& actual,
                                         std::string_view golden) {
  const auto expected = goldenRows(golden);
  std::ostringstream diff;
  for (int r = 0; r < screenRows; ++r) {
    const std::string& a = r < static_cast<int>(actual.size()) ? actual[toSize(r)] : std::string();
    if (a != expected[toSize(r)]) {
      diff << "row " << (r + 1) << "\n  expected: \"" << expected[toSize(r)] << "\"\n  actual:   \""
           << a << "\"\n";
    }
  }
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  std::ostringstream whole;
  whole << diff.str() << "whole screen:\n";
  for (int r = 0; r < screenRows; ++r) {
    whole << (r + 1 < 10 ? " " : "") << (r + 1) << "|"
          << (r < static_cast<int>(actual.size()) ? actual[toSize(r)] : "") << "\n";
  }
  return ::testing::AssertionFailure() << whole.str();
}

}  // namespace tabrelix::testing

/*
 * Tells whether a terminal can hold the whole screen and, for one that cannot, builds the text
 * that says so. The notice is wrapped to the terminal's own width, and each of its two paragraphs
 * begins on a new line because wrapInto puts out its last line before it returns.
 */
#include "terminal/size_notice.h"

#include <algorithm>
#include <sstream>

#include "core/constants.h"

namespace tabrelix {

namespace {

// Breaks a paragraph into lines of at most `width` characters at blanks;
// a word longer than the width is cut.
void wrapInto(const std::string& paragraph, std::size_t width, std::vector<std::string>& lines) {
  std::istringstream words(paragraph);
  std::string word, line;
  while (words >> word) {
    // At width 4, "terminal" gives "term" and leaves "inal", which later words may still join.
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool terminalFits(int columns, int rows) {
  return columns >= screenColumns && rows >= screenRows;
}

std::vector<std::string> sizeNotice(int columns, int rows) {
  // A width of 0 would cut nothing off a word and loop for ever; a negative one would become a
  // huge size_t.
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::string> lines;
  wrapInto("TABRELIX needs a terminal of at least " + std::to_string(screenColumns) +
               " columns and " + std::to_string(screenRows) + " rows; this one has " +
               std::to_string(columns) + " columns and " + std::to_string(rows) + " rows.",
           width, lines);
  wrapInto("Please enlarge it: the program goes on by itself.", width, lines);
  return lines;
}

}  // namespace tabrelix

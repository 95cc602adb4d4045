/*
 * Turns screen rows into UTF-8 text, looking for the last filled row from the bottom up.
 */
#include "core/plain_text.h"

#include "core/cp437.h"

namespace tabrelix {

std::string plainRow(const Screen& screen, int row) {
  return rowToUtf8(screen.rowText(row));
}

std::string plainText(const Screen& screen) {
  int last = screenRows;
  while (last >= 1 && screen.rowText(last).empty()) --last;
  std::string text;
  for (int row = 1; row <= last; ++row) text += plainRow(screen, row) + "\n";
  return text;
}

}  // namespace tabrelix

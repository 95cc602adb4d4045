/*
 * Keeps the cells, the cursor and the print window in step, and hands rows to the observer as they
 * are finished. Text passes through printChar, which marks the row pending; endLine reports the
 * row, then moves down or scrolls the window. Clearing or changing the window flushes a pending
 * row first, because both take the cursor away from it.
 */
#include "core/screen.h"

#include <algorithm>

namespace tabrelix {

Screen::Screen() {
  for (auto& row : cells_) row.fill(' ');
}

void Screen::printChar(char c) {
  // The wrap waits for the next character, so 80 characters followed by endLine end one line, not
  // two.
  if (column_ > screenColumns) endLine();
  cells_[cellIndex(row_)][cellIndex(column_)] = static_cast<unsigned char>(c);
  ++column_;
  pending_ = true;
}

void Screen::print(std::string_view text) {
  for (char c : text) printChar(c);
}

void Screen::printUnbroken(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Ten characters at column 71 end exactly in column 80 and stay; at column 72 they move down.
  if (column_ > 1 && column_ + length - 1 > screenColumns) endLine();
  print(text);
}

void Screen::endLine() {
  if (observer_) observer_->lineEnded(rowText(row_));
  pending_ = false;
  column_ = 1;
  if (row_ == bottom_) {
    scrollWindow();
  } else {
    ++row_;
  }
}

void Screen::scrollWindow() {
  for (int r = top_; r < bottom_; ++r) cells_[cellIndex(r)] = cells_[cellIndex(r + 1)];
  cells_[cellIndex(bottom_)].fill(' ');
  ++scrolls_;
}

void Screen::columnStop(int n) {
  // Stops past the last column wrap round: 81 becomes 1 and 95 becomes 15.
  const int target = n < 1 ? 1 : ((n - 1) % screenColumns) + 1;
  if (column_ > target) endLine();
  while (column_ < target) printChar(' ');
}

void Screen::flushPendingLine() {
  if (pending_ && observer_) observer_->lineEnded(rowText(row_));
  pending_ = false;
}

void Screen::clear() {
  // The row must be reported before its cells are blanked.
  flushPendingLine();
  for (auto& row : cells_) row.fill(' ');
  row_ = top_;
  column_ = 1;
  if (observer_) observer_->screenCleared();
}

void Screen::setWindow(int top, int bottom) {
  flushPendingLine();
  top_ = std::clamp(top, 1, screenRows);
  // Uses the top already clamped, so the window keeps at least one row.
  bottom_ = std::clamp(bottom, top_, screenRows);
  row_ = top_;
  column_ = 1;
}

void Screen::resetWindow() {
  setWindow(1, screenRows);
}

void Screen::eraseBack() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > top_) {
    --row_;
    column_ = screenColumns;
  } else {
    return;
  }
  cells_[cellIndex(row_)][cellIndex(column_)] = ' ';
}

void Screen::moveCursor(int row, int column) {
  row_ = std::clamp(row, top_, bottom_);
  column_ = std::clamp(column, 1, screenColumns + 1);
}

std::string Screen::rowBytes(int row) const {
  const auto& cells = cells_[cellIndex(row)];
  return std::string(cells.begin(), cells.end());
}

std::string Screen::rowText(int row) const {
  std::string text = rowBytes(row);
  // On a blank row the search gives npos, and adding 1 wraps to 0, which erases the whole text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tabrelix

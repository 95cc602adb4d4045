#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/constants.h"

// The 80 x 30 text screen as a pure value: one code page 437 byte per cell,
// the cursor and the print window. Every screen of the program writes only
// through this model; a terminal back end merely mirrors it.
namespace tabrelix {

// Code page 437 characters the screens print. They are single bytes in the
// model so that column arithmetic stays exact; back ends map them to glyphs.
inline constexpr char kDegreeSign = '\xF8';
inline constexpr char kArrowUp = '\x18';
inline constexpr char kArrowDown = '\x19';
inline constexpr char kArrowRight = '\x1A';
inline constexpr char kArrowLeft = '\x1B';
inline constexpr std::string_view kDegree = "\xF8";

// The index into a row or column array of a 1-based row or column number
// (1 or more).
inline constexpr std::size_t cellIndex(int oneBased) {
  return static_cast<std::size_t>(oneBased - 1);
}

// Told of every finished line and every clear, in the order they happen. The
// plain (pipe) back end turns these into its transcript.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  virtual void lineEnded(std::string_view rowText) = 0;  // trailing blanks trimmed
  virtual void screenCleared() = 0;
};

class Screen {
 public:
  Screen();

  void print(std::string_view text);  // bytes at the cursor, wrapping after column 80
  void printChar(char c);
  // Prints text that must not be split: when it does not fit in the rest of
  // the row (and the cursor is not at column 1) it starts on the next row.
  void printUnbroken(std::string_view text);
  void endLine();          // column 1 of the next row; scrolls at the window's bottom
  void columnStop(int n);  // blanks up to column n (a new line first if already past it)
  void clear();            // all 30 rows blank; cursor to the window's top row
  void setWindow(int top, int bottom);  // 1 <= top <= bottom <= 30; cursor to (top, 1)
  void resetWindow();                   // rows 1 to 30; cursor to (1, 1)
  void eraseBack();  // the line reader's Backspace: blank the cell left of the cursor
  // The line reader's cursor keys: the cursor to a cell of the print window
  // (row clamped into the window, 1 <= column <= 81; 81 is a pending wrap).
  void moveCursor(int row, int column);

  // Cursor position, 1-based. The column is 81 while a wrap is pending: the
  // 80th character was written and the next one goes to the next row.
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int windowTop() const { return top_; }
  int windowBottom() const { return bottom_; }

  unsigned char cell(int row, int column) const {
    return cells_[cellIndex(row)][cellIndex(column)];
  }
  std::string rowBytes(int row) const;  // all 80 cells
  std::string rowText(int row) const;   // trailing blanks trimmed
  // The row the cursor is on, when something was written on it that no line
  // end has yet passed on to the observer.
  bool hasPendingLine() const { return pending_; }
  std::uint64_t scrollCount() const { return scrolls_; }

  void setObserver(ScreenObserver* observer) { observer_ = observer; }

 private:
  void flushPendingLine();
  void scrollWindow();

  std::array<std::array<unsigned char, screenColumns>, screenRows> cells_{};
  int row_ = 1;     // top_ <= row_ <= bottom_
  int column_ = 1;  // 1 <= column_ <= 81 (81: wrap pending)
  int top_ = 1;     // 1 <= top_ <= bottom_ <= 30
  int bottom_ = screenRows;
  bool pending_ = false;
  std::uint64_t scrolls_ = 0;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace tabrelix

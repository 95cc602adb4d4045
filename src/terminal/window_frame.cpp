#include "terminal/window_frame.h"

#include <curses.h>

#include <algorithm>

#include "core/cp437.h"

namespace tabrelix {

namespace {

// The frame's bytes as they are built, with the cursor they leave.
class FrameWriter {
 public:
  FrameWriter(FrameCursor& cursor, const FrameStrings& strings, bool unicodeGlyphs)
      : cursor_(cursor), strings_(strings), unicode_(unicodeGlyphs) {}

  // The bytes that take the cursor to `row`, `column` (from 1): none when it
  // is there, a carriage return to the start of its row, the column address
  // along its row where the terminal has one, else the cursor address.
  std::string move(int row, int column) const {
    if (cursor_.known && cursor_.row == row) {
      if (cursor_.column == column) return {};
      if (column == 1) return "\r";
      if (strings_.columnAddress != nullptr) return tiparm(strings_.columnAddress, column - 1);
    }
    return tiparm(strings_.cursorAddress, row - 1, column - 1);
  }

  void moveTo(int row, int column) {
    bytes_ += move(row, column);
    cursor_ = {row, column, true};
  }

  // The bytes of one cell as the terminal is sent it.
  std::string_view glyph(unsigned char cell) const {
    if (unicode_) return cp437ToUtf8(cell);
    ascii_ = cp437ToAscii(cell);
    return {&ascii_, 1};
  }

  // One cell at the cursor, which moves on by one column.
  void put(unsigned char cell) {
    bytes_ += glyph(cell);
    ++cursor_.column;
  }

  // `rows` line feeds at the cursor, which stands on the region's bottom row.
  void scrollUp(int rows) {
    for (int i = 0; i < rows; ++i) bytes_ += strings_.scrollForward;
  }

  const FrameCursor& cursor() const { return cursor_; }
  std::string take() { return std::move(bytes_); }

 private:
  FrameCursor& cursor_;
  const FrameStrings& strings_;
  bool unicode_;
  mutable char ascii_ = ' ';
  std::string bytes_;
};

// Writes the cells of `model` row `from` that differ from `shown` row `to`
// at row `to`, and notes them shown there. Cells that did not change but
// stand between the cursor and the next change are written again where that
// is shorter than moving the cursor over them.
void writeDifferences(FrameWriter& writer, const Screen& model, int from, ShownCells& shown,
                      int to) {
  auto& target = shown[static_cast<std::size_t>(to - 1)];
  for (int column = 1; column <= screenColumns; ++column) {
    const unsigned char cell = model.cell(from, column);
    if (target[static_cast<std::size_t>(column - 1)] == cell) continue;
    const FrameCursor& at = writer.cursor();
    std::size_t again = 0;  // the bytes of the unchanged cells up to this one
    bool rewrite = at.known && at.row == to && at.column < column;
    for (int c = at.column; rewrite && c < column; ++c)
      again += writer.glyph(model.cell(from, c)).size();
    if (rewrite && again <= writer.move(to, column).size()) {
      for (int c = at.column; c < column; ++c) writer.put(model.cell(from, c));
    } else {
      writer.moveTo(to, column);
    }
    writer.put(cell);
    target[static_cast<std::size_t>(column - 1)] = cell;
  }
}

}  // namespace

std::string windowFrameBytes(const Screen& model, ShownCells& shown, int scrolled,
                             FrameCursor& cursor, const FrameStrings& strings, bool unicodeGlyphs) {
  FrameWriter writer(cursor, strings, unicodeGlyphs);
  const int top = model.windowTop(), bottom = model.windowBottom();
  if (scrolled > 0) {
    for (int row = top; row + scrolled <= bottom; ++row)
      writeDifferences(writer, model, row, shown, row + scrolled);
    if (!cursor.known || cursor.row != bottom) writer.moveTo(bottom, 1);
    writer.scrollUp(scrolled);
    for (int row = top; row <= bottom; ++row) {
      auto& cells = shown[static_cast<std::size_t>(row - 1)];
      if (row + scrolled <= bottom)
        cells = shown[static_cast<std::size_t>(row + scrolled - 1)];
      else
        cells.fill(' ');
    }
  }
  for (int row = top; row <= bottom; ++row) writeDifferences(writer, model, row, shown, row);
  writer.moveTo(model.cursorRow(), std::min(model.cursorColumn(), screenColumns));
  return writer.take();
}

}  // namespace tabrelix

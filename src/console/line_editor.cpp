#include "console/line_editor.h"

namespace tabrelix {

LineEditor::LineEditor(Screen& screen, std::size_t maxLength)
    : screen_(screen),
      maxLength_(maxLength),
      startRow_(screen.cursorRow()),
      startOffset_(screen.cursorColumn() - 1),
      startScrolls_(screen.scrollCount()) {}

bool LineEditor::apply(Key key) {
  switch (key) {
    case keys::enter:
    case '\r':
      moveCursorTo(text_.size());
      return true;
    case keys::backspace:
    case 127:
      eraseBefore();
      break;
    case keys::deleteForward:
      eraseAt();
      break;
    case keys::killLine:
      eraseAll();
      break;
    case keys::left:
      if (cursor_ > 0) moveCursorTo(cursor_ - 1);
      break;
    case keys::right:
      if (cursor_ < text_.size()) moveCursorTo(cursor_ + 1);
      break;
    case keys::home:
      moveCursorTo(0);
      break;
    case keys::end:
      moveCursorTo(text_.size());
      break;
    default:
      if (isTypedCharacter(key) && text_.size() < maxLength_) {
        insert(static_cast<char>(static_cast<unsigned char>(key)));
      }
      break;
  }
  return false;
}

// Typing at the end is a plain echo; inside the text the tail moves right.
void LineEditor::insert(char c) {
  if (cursor_ == text_.size()) {
    text_.push_back(c);
    screen_.printChar(c);
    ++cursor_;
    return;
  }
  text_.insert(cursor_, 1, c);
  echoFrom(cursor_, text_.size());
  moveCursorTo(cursor_ + 1);
}

// Backspace: at the end the last character's cell is blanked, as ever;
// inside the text the tail moves left over the erased character.
void LineEditor::eraseBefore() {
  if (cursor_ == 0) return;
  if (cursor_ == text_.size()) {
    text_.pop_back();
    screen_.eraseBack();
    --cursor_;
    return;
  }
  --cursor_;
  eraseAt();
}

// Delete: the character under the cursor goes, the tail moves left.
void LineEditor::eraseAt() {
  if (cursor_ == text_.size()) return;
  const std::size_t oldSize = text_.size();
  text_.erase(cursor_, 1);
  echoFrom(cursor_, oldSize);
  moveTo(cursor_);
}

// Ctrl-U: the whole line erased from its end, the cursor back at its start.
void LineEditor::eraseAll() {
  moveCursorTo(text_.size());
  while (!text_.empty()) {
    text_.pop_back();
    screen_.eraseBack();
  }
  cursor_ = 0;
}

// Moves the editing cursor, and the screen's cursor with it.
void LineEditor::moveCursorTo(std::size_t index) {
  if (index == cursor_) return;
  cursor_ = index;
  moveTo(index);
}

// Puts the screen's cursor where character `index` stands (after the text:
// where the next typed character would go, a pending wrap at a row's end).
void LineEditor::moveTo(std::size_t index) {
  const int offset = startOffset_ + static_cast<int>(index);
  const int row = startRowNow() + offset / screenColumns;
  if (index == text_.size() && offset > 0 && offset % screenColumns == 0) {
    screen_.moveCursor(row - 1, screenColumns + 1);
  } else {
    screen_.moveCursor(row, offset % screenColumns + 1);
  }
}

// Echoes the text again from `index` on and blanks the cells that a longer
// text of `oldSize` characters left behind.
void LineEditor::echoFrom(std::size_t index, std::size_t oldSize) {
  moveTo(index);
  screen_.print(std::string_view(text_).substr(index));
  for (std::size_t k = text_.size(); k < oldSize; ++k) {
    const int offset = startOffset_ + static_cast<int>(k);
    screen_.moveCursor(startRowNow() + offset / screenColumns, offset % screenColumns + 1);
    screen_.printChar(' ');
  }
}

// The row the text started on, counted as it stands after the window has
// scrolled under a long line.
int LineEditor::startRowNow() const {
  return startRow_ - static_cast<int>(screen_.scrollCount() - startScrolls_);
}

}  // namespace tabrelix

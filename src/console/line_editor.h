#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/key.h"
#include "core/screen.h"

// The line a navigator types at an entry, kept in step with its echo on the
// screen model. Keys: typed characters (see isTypedCharacter; a character
// the screen cannot draw is kept as "?") insert at the cursor, Backspace
// and Delete erase before and at the cursor, Left, Right, Home and End move
// within the text, Ctrl-U erases the whole line, Enter ends it. After an
// insertion or deletion inside the text the rest of it is echoed again.
namespace tabrelix {

class LineEditor {
 public:
  // The echo starts where the screen's cursor stands now.
  LineEditor(Screen& screen, std::size_t maxLength);

  // Applies one key; true on Enter, with the cursor left after the text.
  bool apply(Key key);
  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }

 private:
  void insert(char c);
  void eraseBefore();
  void eraseAt();
  void eraseAll();
  void moveCursorTo(std::size_t index);
  void moveTo(std::size_t index);
  void echoFrom(std::size_t index, std::size_t oldSize);
  int startRowNow() const;

  Screen& screen_;
  std::size_t maxLength_;
  std::string text_;
  std::size_t cursor_ = 0;  // 0 <= cursor_ <= text_.size()
  int startRow_;            // the row the text starts on, when typing began
  int startOffset_;         // 0 <= startOffset_ <= 80: cells before the text on that row
  std::uint64_t startScrolls_;
};

}  // namespace tabrelix

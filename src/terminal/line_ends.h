#pragma once

// CR LF, the line end of Windows (and of some terminals' paste), is one
// Enter; a lone CR or a lone LF is one Enter too.
namespace tabrelix {

class CrLfFolding {
 public:
  // Notes `character` (a byte or a code point as read); true when it is the
  // LF of a CR LF pair, which the reader drops.
  bool dropped(char32_t character) {
    const bool drop = afterCr_ && character == U'\n';
    afterCr_ = character == U'\r';
    return drop;
  }

 private:
  bool afterCr_ = false;  // the last character read was CR
};

}  // namespace tabrelix

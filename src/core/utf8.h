#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Reading UTF-8 as it arrives from a pipe or a keyboard, one character at a
// time. Pure.
namespace tabrelix {

enum class Utf8Status {
  character,   // a whole, valid character
  invalid,     // bytes that no valid character starts with: `length` of them
  incomplete,  // a valid start, cut short: more bytes may complete it
};

struct Utf8Decoded {
  Utf8Status status = Utf8Status::invalid;
  char32_t codePoint = 0;  // for a character only: 0 to 0x10FFFF, no surrogates
  std::size_t length = 0;  // 1 to 4 bytes (0 only for empty input)
};

// The first character of `bytes`. Overlong forms, surrogates and code points
// past 0x10FFFF are invalid; an invalid run is as long as the bytes that
// could still have begun a character (at least one), so that one mangled
// character is read as one.
Utf8Decoded decodeUtf8(std::span<const unsigned char> bytes);

// The characters of UTF-8 text, counted as its bytes other than continuation
// bytes: the columns it takes where every character takes one.
std::size_t utf8CharacterCount(std::string_view text);

// `text` for a message, at most `longest` bytes of it: a longer text is cut
// at the start of a character and ended by "...", so that a message quoting
// what a user gave costs little whatever it holds.
std::string cutShort(std::string_view text, std::size_t longest = 40);

}  // namespace tabrelix

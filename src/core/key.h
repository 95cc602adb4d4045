#pragma once

// A key as the program sees it, whichever back end read it: printable
// characters are their ASCII codes; a typed character outside ASCII is a code
// page 437 cell from 128 to 255 (see typedCharacterKey); the editing and
// control keys are below.
namespace tabrelix {

using Key = int;
namespace keys {
inline constexpr Key enter = '\n';
inline constexpr Key escape = 27;
inline constexpr Key backspace = 8;  // also DEL (127); back ends map both here
inline constexpr Key killLine = 21;  // Ctrl-U: erase the whole typed line
inline constexpr Key left = 0x110;
inline constexpr Key right = 0x111;
inline constexpr Key home = 0x112;
inline constexpr Key end = 0x113;
inline constexpr Key deleteForward = 0x114;
// A typed character the screen has no cell for (or bytes that are no
// character at all): it stays in the answer, shown as "?", and ends a number
// as any other character that cannot continue one.
inline constexpr Key foreignCharacter = 0xFE;
inline constexpr Key degreeSign = 0xF8;  // the code page 437 cell of °
}  // namespace keys

// The key for a character typed on the keyboard (its Unicode code point):
// printable ASCII as itself, the degree sign as its cell, every other
// character from U+00A0 on as keys::foreignCharacter; control characters
// have no key here (-1).
constexpr Key typedCharacterKey(char32_t character) {
  if (character >= 32 && character <= 126) return static_cast<Key>(character);
  if (character == U'\u00B0') return keys::degreeSign;
  if (character >= 0xA0) return keys::foreignCharacter;
  return -1;
}

// True for the keys that type a character into an answer: printable ASCII
// and the cells of typed characters outside it.
constexpr bool isTypedCharacter(Key key) {
  return (key >= 32 && key <= 126) || key == keys::degreeSign || key == keys::foreignCharacter;
}

}  // namespace tabrelix

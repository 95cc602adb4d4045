/*
 * Translates one curses read into a program key through one of two tables, function-key codes or
 * typed characters, chosen by the caller's flag; Enter and Backspace can arrive by either route
 * and come out the same.
 */
#include "terminal/curses_keys.h"

#include <curses.h>

namespace tabrelix {

namespace {

std::optional<Key> functionKey(std::uint32_t code) {
  switch (code) {
    case KEY_ENTER:
      return keys::enter;
    case KEY_BACKSPACE:
      return keys::backspace;
    case KEY_LEFT:
      return keys::left;
    case KEY_RIGHT:
      return keys::right;
    case KEY_HOME:
    case KEY_FIND:  // Home on terminals with the vt220 editing keypad
    case KEY_A1:    // keypad 7
      return keys::home;
    case KEY_END:
    case KEY_SELECT:  // End on terminals with the vt220 editing keypad
    case KEY_C1:      // keypad 1
      return keys::end;
    case KEY_DC:
      return keys::deleteForward;
    default:
      return std::nullopt;
  }
}

std::optional<Key> character(std::uint32_t code) {
  switch (code) {
    case '\r':
    case '\n':
      return keys::enter;
    case 8:
    case 127:
      return keys::backspace;
    case 27:
      return keys::escape;
    // This key's value equals the character code that types it, so it passes through unchanged.
    case keys::killLine:
      return keys::killLine;
    default:
      break;
  }
  // A negative result marks a code that types nothing; it becomes nullopt here, so callers never
  // receive it as a key.
  const Key typed = typedCharacterKey(static_cast<char32_t>(code));
  if (typed >= 0) return typed;
  return std::nullopt;
}

}  // namespace

std::optional<Key> keyFromCurses(bool isKeyCode, std::uint32_t code) {
  return isKeyCode ? functionKey(code) : character(code);
}

}  // namespace tabrelix

#pragma once

#include <cstdint>
#include <optional>

#include "terminal/terminal.h"

// What a key read from curses means to the program.
namespace tabrelix {

// `isKeyCode`: curses decoded a function key (`code` is a KEY_ value);
// otherwise `code` is the character typed. Enter (CR, LF, the keypad Enter),
// Backspace (DEL, Ctrl-H, the Backspace key), Esc, Ctrl-U, typed characters
// (see typedCharacterKey: ° and every other non-ASCII character are kept)
// and the cursor and editing keys are known; nullopt for any other key,
// which the program ignores.
std::optional<Key> keyFromCurses(bool isKeyCode, std::uint32_t code);

}  // namespace tabrelix

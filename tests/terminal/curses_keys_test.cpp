// What each key read from curses means to the program.
#include "terminal/curses_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

namespace tabrelix {
namespace {

TEST(CursesKeys, KnownKeys) {
  struct Case {
    const char* what;
    bool isKeyCode;
    std::uint32_t code;
    Key key;
  };
  const std::vector<Case> cases = {
      // Enter, however the terminal sends it.
      {"CR", false, '\r', keys::enter},
      {"LF", false, '\n', keys::enter},
      {"keypad Enter", true, KEY_ENTER, keys::enter},
      // Backspace: DEL, Ctrl-H and the decoded key alike.
      {"DEL", false, 127, keys::backspace},
      {"Ctrl-H", false, 8, keys::backspace},
      {"Backspace key", true, KEY_BACKSPACE, keys::backspace},
      {"Esc", false, 27, keys::escape},
      {"Ctrl-U", false, 21, keys::killLine},
      {"Left", true, KEY_LEFT, keys::left},
      {"Right", true, KEY_RIGHT, keys::right},
      {"Home", true, KEY_HOME, keys::home},
      {"Home as Find", true, KEY_FIND, keys::home},
      {"End", true, KEY_END, keys::end},
      {"End as Select", true, KEY_SELECT, keys::end},
      {"Delete", true, KEY_DC, keys::deleteForward},
      {"blank", false, ' ', ' '},
      {"digit", false, '7', '7'},
      {"letter", false, 'y', 'y'},
      {"tilde", false, '~', '~'},
      // Characters outside ASCII are typed too, so that none can vanish from
      // between two digits: ° as its cell, the others as a stand-in.
      {"degree sign", false, 0xB0, keys::degreeSign},
      {"e acute", false, 0xE9, keys::foreignCharacter},
      {"prime", false, 0x2032, keys::foreignCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keyFromCurses(c.isKeyCode, c.code), std::optional<Key>(c.key));
  }
}

TEST(CursesKeys, KeysTheProgramIgnores) {
  struct Case {
    const char* what;
    bool isKeyCode;
    std::uint32_t code;
  };
  const std::vector<Case> cases = {
      {"Up", true, KEY_UP},
      {"F1", true, KEY_F(1)},
      {"resize", true, KEY_RESIZE},
      {"Tab", false, '\t'},
      {"Ctrl-A", false, 1},
      {"C1 control", false, 0x85},
      {"a code numbered like 'A'", true, 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keyFromCurses(c.isKeyCode, c.code), std::nullopt);
  }
}

}  // namespace
}  // namespace tabrelix

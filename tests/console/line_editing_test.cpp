// The line reader's editing keys, on the headless terminal: what the
// navigator types, the line the program takes, and what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/session.h"
#include "terminal/headless_terminal.h"

namespace tabrelix {
namespace {

struct Typing {
  Screen screen;
  HeadlessTerminal terminal;
  Console console{screen, terminal};

  // Queues keys: characters of `text`, then the given special keys.
  Typing& keys(std::string_view text) {
    terminal.type(text);
    return *this;
  }
  Typing& key(Key k, int times = 1) {
    for (int i = 0; i < times; ++i) terminal.typeKey(k);
    return *this;
  }
  std::string readLine() {
    terminal.typeKey(keys::enter);
    const std::string line = console.readLine();
    console.show();
    return line;
  }
};

TEST(LineEditing, KeysInsideTheText) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* line;
  };
  const Key L = keys::left, R = keys::right, H = keys::home, E = keys::end;
  const Key BS = keys::backspace, DEL = keys::deleteForward, DEL127 = 127;
  const std::vector<Case> cases = {
      {"insert before the last digit", {'1', '2', L, '3'}, "132"},
      {"a sign put in front", {'4', '5', H, '-'}, "-45"},
      {"Delete under the cursor", {'1', '2', '3', '4', H, R, DEL}, "134"},
      {"Delete at the end does nothing", {'1', '2', DEL}, "12"},
      {"Backspace inside the text", {'1', '2', '3', '4', L, L, BS}, "134"},
      {"DEL byte is Backspace too", {'1', '2', '3', L, DEL127}, "13"},
      {"Backspace at the start does nothing", {'1', '2', H, BS}, "12"},
      {"End, then typing appends", {'1', '2', H, E, '3'}, "123"},
      {"Right stops at the end", {'1', R, R, '2'}, "12"},
      {"Left stops at the start", {'1', L, L, L, '2'}, "21"},
      {"Ctrl-U from inside erases all", {'1', '2', '3', L, keys::killLine, '7'}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Typing t;
    t.console.print("ENTER CHOICE ");
    for (Key k : c.keys) t.key(k);
    EXPECT_EQ(t.readLine(), c.line);
    // The echo shows exactly the line taken, nothing left over, and the
    // cursor went to the next row.
    EXPECT_EQ(t.terminal.row(1), std::string("ENTER CHOICE ? ") + c.line);
    EXPECT_EQ(t.terminal.cursorRow(), 2);
    EXPECT_EQ(t.terminal.cursorColumn(), 1);
  }
}

TEST(LineEditing, CursorFollowsTheEditingPoint) {
  Typing t;
  t.console.print("X");  // "X? " then the text from column 4
  t.keys("1234").key(keys::left, 2);
  try {  // the script runs out: the read stops at the wait for the next key
    t.console.readLine();
  } catch (const EndOfInput&) {
  }
  EXPECT_EQ(t.terminal.row(1), "X? 1234");
  EXPECT_EQ(t.terminal.cursorColumn(), 6);  // under the 3
}

// A line that runs past column 80 continues on the next row; inserting at
// its start moves every later character one cell on, across the row end.
TEST(LineEditing, InsertionAcrossTheRowEnd) {
  Typing t;
  t.console.print(std::string(70, '.'));  // "? " ends in column 72
  t.keys("ABCDEFGHIJ").key(keys::home).keys("*");
  EXPECT_EQ(t.readLine(), "*ABCDEFGHIJ");
  EXPECT_EQ(t.terminal.row(1), std::string(70, '.') + "? *ABCDEFG");
  EXPECT_EQ(t.terminal.row(2), "HIJ");
  EXPECT_EQ(t.terminal.cursorRow(), 3);
}

// On the bottom row of the window the long line scrolls the window; editing
// its start afterwards still finds the right cells.
TEST(LineEditing, EditingALineThatScrolledTheWindow) {
  Typing t;
  t.console.setWindow(4, 6);
  t.console.endLine();
  t.console.endLine();                    // cursor on row 6, the window's bottom
  t.console.print(std::string(75, '-'));  // "? " ends in column 77
  t.keys("12345678").key(keys::home).key(keys::deleteForward);
  EXPECT_EQ(t.readLine(), "2345678");
  // Enter on the bottom row scrolled the window once more.
  EXPECT_EQ(t.terminal.row(4), std::string(75, '-') + "? 234");
  EXPECT_EQ(t.terminal.row(5), "5678");
  EXPECT_EQ(t.terminal.row(6), "");
}

// Deleting inside a line of exactly 81 characters pulls the last one back
// from the next row and leaves that cell blank.
TEST(LineEditing, DeletionPullsTheTailBackOverTheRowEnd) {
  Typing t;
  t.console.print(std::string(78, '.'));  // "? " fills the row to column 80
  t.keys("abc").key(keys::home).key(keys::deleteForward);
  EXPECT_EQ(t.readLine(), "bc");
  EXPECT_EQ(t.terminal.row(2), "bc");
  EXPECT_EQ(t.terminal.row(3), "");
}

// Enter with the cursor inside the text: the text stays whole and the next
// output starts on the row after it.
TEST(LineEditing, EnterInsideTheTextKeepsIt) {
  Typing t;
  t.keys("7.5").key(keys::home);
  EXPECT_EQ(t.readLine(), "7.5");
  t.console.print("NEXT");
  t.console.show();
  EXPECT_EQ(t.terminal.row(1), "? 7.5");
  EXPECT_EQ(t.terminal.row(2), "NEXT");
}

// The whole program: a menu choice corrected with the cursor keys is the
// choice taken, and offered back as the next default.
TEST(LineEditing, MenuChoiceCorrectedWithCursorKeys) {
  testing::Session s;
  s.terminal.type("12");
  s.terminal.typeKey(keys::left);
  s.terminal.type("3\n");
  s.run();
  EXPECT_EQ(s.row(9), "ENTER CHOICE  [ 132 ] ?");  // rows are read trimmed
}

}  // namespace
}  // namespace tabrelix

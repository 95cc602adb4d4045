#include <gtest/gtest.h>

#include <limits>

#include "console/console.h"
#include "terminal/headless_terminal.h"

namespace tabrelix {
namespace {

// One console on the headless terminal, as a screen would use it.
struct ConsoleFixture : ::testing::Test {
  Screen screen;
  HeadlessTerminal terminal;
  Console console{screen, terminal};
  std::string row(int r) { return screen.rowText(r); }
};

TEST_F(ConsoleFixture, EnterNumberShowsTheRoundedDefaultAndKeepsItOnEnter) {
  struct Case {
    double field;
    const char* shown;
    double kept;
  } cases[] = {
      {4.699999809265137, " [ 4.7 ] ? ", 4.7},
      {1.000004, " [ 1 ] ? ", 1},
      {1.0000051, " [ 1.00001 ] ? ", 1.00001},
      {-0.000006, " [-.00001 ] ? ", -0.00001},
      {33, " [ 33 ] ? ", 33},
      {0.4, " [ .4 ] ? ", 0.4},
      // Too large to scale by 100000: shown and kept as it is, never as inf.
      {1e300, " [ 1D+300 ] ? ", 1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    screen.clear();
    double field = c.field;
    terminal.type("\n");
    console.enterNumber(field);
    EXPECT_EQ(row(1), std::string(c.shown).substr(0, std::string(c.shown).size() - 1));
    EXPECT_DOUBLE_EQ(field, c.kept);
  }
}

TEST_F(ConsoleFixture, EnterNumberReadsTheItemAndRefusesACommaLine) {
  double field = 1;
  terminal.type("  7  \n");
  console.enterNumber(field);
  EXPECT_EQ(field, 7);

  terminal.type("7,5\n\"7,5\"\n");
  console.enterNumber(field);
  EXPECT_EQ(field, 7);  // the quoted item reads up to the comma
  EXPECT_EQ(row(2), " [ 7 ] ? 7,5");
  EXPECT_EQ(row(3), "Redo from start");
  EXPECT_EQ(row(4), "? \"7,5\"");  // only "? " again, not the default

  for (const char* text : {"abc\n", "12abc\n"}) {
    terminal.type(text);
    console.enterNumber(field);
  }
  EXPECT_EQ(field, 12);
  terminal.type("1e999\n");
  console.enterNumber(field);
  EXPECT_EQ(field, std::numeric_limits<double>::max());
}

TEST_F(ConsoleFixture, EnterTextKeepsCaseAndTheOldTextOnBlanks) {
  std::string field = "N";
  terminal.type("s\n");
  console.enterText(field);
  EXPECT_EQ(field, "s");
  EXPECT_EQ(row(1), " [ N ] ? s");
  terminal.type("   \n");
  console.enterText(field);
  EXPECT_EQ(field, "s");
  terminal.type("  yes  \n");
  console.enterText(field);
  EXPECT_EQ(field, "yes");
}

TEST_F(ConsoleFixture, PlainNumberPromptTakesOneNumberPerLine) {
  terminal.type("45.5\n");
  EXPECT_EQ(console.promptNumber("ENTER t ANGLE (0-360 DEG)"), 45.5);
  EXPECT_EQ(row(1), "ENTER t ANGLE (0-360 DEG)? 45.5");
  terminal.type("\n");
  EXPECT_EQ(console.promptNumber("ENTER A+B LOG"), 0);
  terminal.type("45 deg\nabc\n30\n");
  EXPECT_EQ(console.promptNumber("ENTER C+D LOG"), 30);
  EXPECT_EQ(row(3), "ENTER C+D LOG? 45 deg");
  EXPECT_EQ(row(4), "Redo from start");
  EXPECT_EQ(row(5), "ENTER C+D LOG? abc");
  EXPECT_EQ(row(6), "Redo from start");
  EXPECT_EQ(row(7), "ENTER C+D LOG? 30");
}

TEST_F(ConsoleFixture, LineEditingAndTheLongestLine) {
  double field = 0;
  terminal.type("12");
  terminal.typeKey(keys::backspace);
  terminal.typeKey(127);  // DEL is Backspace too
  terminal.type("9x");
  terminal.typeKey(keys::killLine);
  terminal.type("8\n");
  console.enterNumber(field);
  EXPECT_EQ(field, 8);
  EXPECT_EQ(row(1), " [ 0 ] ? 8");

  std::string text = "N";
  terminal.type(std::string(300, 'a') + "\x01\n");  // past 255 keys, and a control key: ignored
  console.enterText(text);
  EXPECT_EQ(text, std::string(Console::kMaxLineLength, 'a'));
}

TEST_F(ConsoleFixture, KeysTypedDuringAListingNeverAnswerAQuestion) {
  terminal.typeAhead(0.1, 'x');
  terminal.typeAhead(0.1, 27);
  terminal.typeAhead(0.3, 'y');
  EXPECT_FALSE(console.escPressed());  // nothing has arrived yet
  console.listingPause();
  EXPECT_NEAR(terminal.now(), 0.2, 1e-7);
  EXPECT_FALSE(console.escPressed());  // takes the x
  EXPECT_TRUE(console.escPressed());   // then the Esc
  console.listingPause();
  terminal.type("\n");
  console.pressEnterToContinue();  // the y is emptied, Enter answers
  EXPECT_EQ(row(1), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

// A key pressed before a question is shown (typed ahead while the program
// was busy) is emptied from the buffer: only keys typed at the question
// answer it.
TEST_F(ConsoleFixture, KeysTypedAheadOfAnEntryNeverAnswerIt) {
  double number = 1;
  terminal.typeAhead(0, '7');
  terminal.typeAhead(0, '\n');
  terminal.type("\n");
  console.enterNumber(number);
  EXPECT_EQ(number, 1);
  std::string text = "N";
  terminal.typeAhead(0, 'O');
  terminal.typeAhead(0, '\n');
  terminal.type("\n");
  console.enterText(text);
  EXPECT_EQ(text, "N");
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(ConsoleFixture, PressEnterRefusesACommaLikeAnyLine) {
  terminal.type("a,b\n\"a,b\"\n");
  console.pressEnterToContinue();
  EXPECT_EQ(row(2), "Redo from start");
  EXPECT_EQ(row(3), "PRESS ENTER TO CONTINUE ? \"a,b\"");
}

}  // namespace
}  // namespace tabrelix

#include "core/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrelix {
namespace {

// Records what the plain back end would write.
struct Recorder : ScreenObserver {
  std::vector<std::string> events;
  void lineEnded(std::string_view text) override { events.emplace_back(text); }
  void screenCleared() override { events.emplace_back("<clear>"); }
};

TEST(Screen, WrapIsDeferredUntilTheNextCharacter) {
  Screen screen;
  screen.print(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 81);
  screen.endLine();  // 80 characters then a line end use one row, not two
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.print(std::string(81, 'y'));  // the 81st goes to column 1 of the next row
  EXPECT_EQ(screen.rowText(3), "y");
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(Screen, WrapOnTheWindowsBottomRowScrollsOnlyTheWindow) {
  Screen screen;
  screen.print("above");
  screen.setWindow(4, 27);
  for (int i = 0; i < 24; ++i) {
    screen.print("row " + std::to_string(i));
    screen.endLine();
  }
  // 24 lines ended in a 24-row window: the first has scrolled away.
  EXPECT_EQ(screen.rowText(1), "above");
  EXPECT_EQ(screen.rowText(4), "row 1");
  EXPECT_EQ(screen.rowText(26), "row 23");
  EXPECT_EQ(screen.rowText(27), "");
  EXPECT_EQ(screen.cursorRow(), 27);
  screen.print(std::string(80, 'z'));
  EXPECT_EQ(screen.cursorRow(), 27);
  screen.print("!");  // wrap on the bottom row scrolls once more
  EXPECT_EQ(screen.rowText(4), "row 2");
  EXPECT_EQ(screen.rowText(26), std::string(80, 'z'));
  EXPECT_EQ(screen.rowText(27), "!");
  EXPECT_EQ(screen.rowText(28), "");
}

TEST(Screen, ColumnStops) {
  Screen screen;
  screen.print("abc");
  screen.columnStop(3);  // already past column 3: a new line, then blanks to it
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 3);
  screen.columnStop(3);  // at the target: nothing
  EXPECT_EQ(screen.cursorColumn(), 3);
  screen.columnStop(0);  // below 1 counts as 1: past it, so a new line
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.columnStop(85);  // counted modulo 80
  EXPECT_EQ(screen.cursorColumn(), 5);
  screen.print(std::string(76, 'x'));
  screen.columnStop(80);  // wrap pending: beyond every column
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST(Screen, UnbrokenTextMovesWholeToTheNextRow) {
  Screen screen;
  screen.print(std::string(76, '.'));
  screen.printUnbroken(" 12345 ");
  EXPECT_EQ(screen.rowText(1), std::string(76, '.'));
  EXPECT_EQ(screen.rowText(2), " 12345");
  Screen atStart;
  atStart.printUnbroken(std::string(90, '9'));  // from column 1 it just continues
  EXPECT_EQ(atStart.rowText(1), std::string(80, '9'));
  EXPECT_EQ(atStart.rowText(2), std::string(10, '9'));
}

TEST(Screen, ClearAndWindows) {
  Screen screen;
  screen.setWindow(29, 30);
  screen.print("footer");
  screen.setWindow(5, 28);
  EXPECT_EQ(screen.cursorRow(), 5);
  screen.clear();  // clears all rows, cursor to the window's top
  EXPECT_EQ(screen.rowText(29), "");
  EXPECT_EQ(screen.cursorRow(), 5);
  screen.resetWindow();
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.windowBottom(), 30);
}

TEST(Screen, EraseBackCrossesRowsButNotTheWindowTop) {
  Screen screen;
  screen.setWindow(2, 30);
  screen.print(std::string(81, 'a'));
  screen.eraseBack();
  screen.eraseBack();
  EXPECT_EQ(screen.rowText(3), "");
  EXPECT_EQ(screen.rowText(2), std::string(79, 'a'));
  Screen top;
  top.eraseBack();  // nothing to erase at the top-left
  EXPECT_EQ(top.cursorColumn(), 1);
}

TEST(Screen, ObserverSeesLinesInOrderAndPartialLinesBeforeAClear) {
  Screen screen;
  Recorder recorder;
  screen.setObserver(&recorder);
  screen.print("one");
  screen.endLine();
  screen.print(std::string(82, 'w'));
  screen.print("PRESS");
  screen.clear();
  const std::vector<std::string> expected = {"one", std::string(80, 'w'), "wwPRESS", "<clear>"};
  EXPECT_EQ(recorder.events, expected);
  EXPECT_FALSE(screen.hasPendingLine());
}

}  // namespace
}  // namespace tabrelix

#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/program.h"
#include "terminal/headless_terminal.h"

// A scripted session: the whole program on the headless terminal. Type the
// answers, run until the script is used up (the program then waits for a key
// that never comes), and read the screen as it stood at that wait.
namespace tabrelix::testing {

struct Session {
  HeadlessTerminal terminal;
  Program program{terminal};
  bool exited = false;  // true when the program ended by choice 6

  Session& type(std::string_view keys) {
    terminal.type(keys);
    return *this;
  }
  // Runs the program from start-up until it waits past the end of the script.
  Session& run();
  std::vector<std::string> screen() const { return terminal.rows(); }
  std::string row(int number) const { return terminal.row(number); }
};

// Splits a golden screen written as lines (row 1 first); missing rows are empty.
std::vector<std::string> goldenRows(std::string_view text);

// The golden `golden` with some of its rows in place of its own, each given as
// {row number, text}: a screen of a layout that another test pins whole, written
// as the rows in which it differs, and still compared whole.
std::string withRows(std::string_view golden,
                     std::initializer_list<std::pair<int, std::string_view>> rows);

// Compares all 30 rows (trailing blanks trimmed); the failure lists each row
// that differs, with its number, expected and actual text.
::testing::AssertionResult screenMatches(const std::vector<std::string>& actual,
                                         std::string_view golden);

}  // namespace tabrelix::testing

#define EXPECT_SCREEN(session, golden) \
  EXPECT_TRUE(::tabrelix::testing::screenMatches((session).screen(), golden))

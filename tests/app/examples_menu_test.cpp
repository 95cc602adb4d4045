/*
 * Types keystrokes into a session and checks the text screen they lead to, for the menu of worked
 * examples and the values a choice there sets up. Entering 5 on the main menu opens the examples;
 * a valid number goes back to the main menu, where 2 opens the sight entry with that problem's
 * values as bracketed defaults. Tests build a fresh session for each run of keys, so no earlier
 * choice carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace tabrelix::testing {
namespace {

TEST(ExamplesMenu, ChoicesOutside1To8ShowTheMenuAgain) {
  Session s;
  // Both entries would round into the range, 0.6 to 1 and 8.4 to 8, so the limits apply to the
  // number as typed. The refused 8.4 still becomes the default on offer.
  s.type("5\n0.6\n8.4\n").run();
  EXPECT_SCREEN(s, R"( EXAMPLES FROM HO-208, 5th EDITION

 1 = PROBLEM 1
 2 = PROBLEM 2
 3 = PROBLEM 3
 4 = PROBLEM 4
 5 = PROBLEM 5
 6 = PROBLEM 6
 7 = PROBLEM 7
 8 = PROBLEM 8

ENTER CHOICE [ 8.4 ] ?
)");
  Session first;
  first.type("5\n").run();
  EXPECT_EQ(first.row(12), "ENTER CHOICE [ 1 ] ?");
}

TEST(ExamplesMenu, ChoicesRoundHalvesToEven) {
  // 2.5 must give problem 2; rounding halves up would give 3 and show 30. 3.5 goes to 4 and 7.5 to
  // 8 under either rule.
  const struct {
    const char* choice;
    const char* latDegShown;  // the problem's DR latitude degrees
  } cases[] = {{"1", "31"},   {"1.4", "31"}, {"2.5", "24"}, {"3.5", "38"},
               {"7.5", "50"}, {"8", "50"},   {"6", "17"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    Session s;
    s.type(std::string("5\n") + c.choice + "\n2\n").run();
    EXPECT_EQ(s.row(2), std::string("ENTER DR LATITUDE (DEG)  [ ") + c.latDegShown + " ] ?");
  }
  Session menu;
  menu.type("5\n7\n").run();
  EXPECT_EQ(menu.row(9), "ENTER CHOICE  [ 5 ] ?");
  // The empty line takes the main menu's default, 5, and so reopens the examples with the last
  // choice, 7, on offer.
  Session again;
  again.type("5\n7\n\n").run();
  EXPECT_EQ(again.row(12), "ENTER CHOICE [ 7 ] ?");
}

TEST(ExamplesMenu, EachProblemIsOfferedByTheSightEntry) {
  // The fourteen defaults of each problem, in the entry's order.
  const char* problems[8][14] = {
      {"31", "4.7", "S", "2", "21", "N", "18", "16.5", "+", "116", "37.7", "49", "35.7", "W"},
      {"24", "30.9", "N", "45", "1.6", "N", "49", "49.5", "+", "190", "2.2", "147", "14.9", "W"},
      {"30", "57", "S", "12", "36.8", "N", "40", "33.1", "+", "24", "53.2", "0", "8.6", "E"},
      {"38", "14.8", "N", "3", "22.6", "N", "48", "39.1", "+", "56", "11.5", "31", "48.5", "W"},
      {"30", "5.8", "S", "23", "23.8", "N", "14", "7.5", "+", "18", "7.6", "74", "34.5", "W"},
      {"17", "1.3", "N", "19", "31.4", "N", "35", "38.9", "+", "300", "55.8", "116", "34", "E"},
      {"40", "43", "N", "38", "42.7", "N", "14", "50.5", "+", "323", "57.4", "68", "30", "W"},
      {"50", "55", "N", "23", "26.7", "N", "17", "14.5", "+", "121", "9.8", "30", "0", "W"},
  };
  // Rows of the entry screen that hold the fourteen prompts.
  const int rows[14] = {2, 3, 4, 6, 7, 8, 10, 11, 12, 15, 16, 18, 19, 20};
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p + 1);
    Session s;
    // Thirteen empty lines accept the first thirteen defaults and leave the fourteenth prompt
    // open, so all of them are on the screen; one more would go on to the form.
    s.type("5\n" + std::to_string(p + 1) + "\n2\n" + std::string(13, '\n')).run();
    for (int f = 0; f < 14; ++f) {
      const std::string row = s.row(rows[f]);
      EXPECT_NE(row.find(std::string("[ ") + problems[p][f] + " ] ?"), std::string::npos) << row;
    }
  }
}

TEST(ExamplesMenu, ProblemOneReducesWithItsOwnValues) {
  Session s;
  s.type("5\n1\n2\n" + std::string(13, '\n')).run();
  EXPECT_SCREEN(s, R"(

ENTER DR LATITUDE (DEG)  [ 31 ] ?
ENTER DR LATITUDE (MIN)  [ 4.7 ] ?
ENTER DR LATITUDE SIGN (N/S)  [ S ] ?

ENTER DECLINATION (DEG)  [ 2 ] ?
ENTER DECLINATION (MIN)  [ 21 ] ?
ENTER DECLINATION SIGN (N/S)  [ N ] ?

ENTER Ho (DEG)  [ 18 ] ?
ENTER Ho (MIN)  [ 16.5 ] ?
ENTER Ho SIGN (+/-)  [ + ] ?

 (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)
ENTER GHA (DEG)  [ 116 ] ?
ENTER GHA (MIN)  [ 37.7 ] ?

ENTER DR LONGITUDE (DEG)  [ 49 ] ?
ENTER DR LONGITUDE (MIN)  [ 35.7 ] ?
ENTER DR LONGITUDE SIGN (W/E)  [ W ] ?
)");
  Session form;
  form.type("5\n1\n2\n" + std::string(14, '\n')).run();
  EXPECT_EQ(form.row(2), " AP Lat = -31°00.0'S     DR Lat = -31°04.7'S");
  EXPECT_EQ(form.row(3), " AP Lon =- 49°37.7'W     DR Lon =- 49°35.7'W");
  // The assumed longitude borrows the minutes of the GHA to make the LHA a whole degree: 116°37.7'
  // - 49°37.7' = 67°00.0'.
  EXPECT_EQ(form.row(4), " Dec    =   2°21.0'N     Ho     =  18°16.5'");
  EXPECT_EQ(form.row(5), " GHA    = 116°37.7'      LHA    =  67°00.0'      t  = N 67°00.0'W");
  EXPECT_EQ(form.row(29), "PRESS 'Y' TO CONTINUE");
}

}  // namespace
}  // namespace tabrelix::testing

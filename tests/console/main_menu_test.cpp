#include <gtest/gtest.h>

#include "support/screens.h"
#include "support/session.h"

namespace tabrelix::testing {
namespace {

constexpr const char* kMenuAt5 = R"(

TABRELIX v3.5
Released 23 December 2026
Sight reduction by the H.O. 208 tables. Free to use and share.

 1 = HO-208 TABLES I AND II
 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD
 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( OFF )
 4 = HELP
 5 = EXAMPLES FROM HO-208
 6 = EXIT

ENTER CHOICE  [ 1 ] ?)";

TEST(MainMenu, StartUpScreenHasTheBannerAboveTheMenu) {
  Session session;
  session.run();
  EXPECT_SCREEN(session, kMenuAt5);
  EXPECT_EQ(session.terminal.cursorRow(), 13);
  EXPECT_EQ(session.terminal.cursorColumn(), 23);
}

TEST(MainMenu, ToggleShowsOnThenOffAgain) {
  Session session;
  session.type("3\n").run();
  EXPECT_SCREEN(session, mainMenuScreen("ON", " 3 "));
  EXPECT_TRUE(session.program.state().options.interpolation);
  Session twice;
  twice.type("3\n\n").run();
  EXPECT_SCREEN(twice, mainMenuScreen("OFF", " 3 "));
  EXPECT_FALSE(twice.program.state().options.interpolation);
}

TEST(MainMenu, ChoicesItDoesNotOfferShowItAgainWithThatDefault) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"7\n", " 7 "},
      {"0.4\n", " .4 "},
      {"abc\n", " 0 "},
      {"-3\n", "-3 "},
      {"1e400\n", " 1.797693134862316D+308 "},
      {"6.6\n", " 6.6 "},
      {"0.5\n", " .5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Session session;
    session.type(c.typed).run();
    EXPECT_SCREEN(session, mainMenuScreen("OFF", c.shown));
  }
}

// A choice is taken as the nearest whole number, halves to even: each row's
// answer reaches the very screen that the whole number beside it reaches.
TEST(MainMenu, HalvesRoundToEven) {
  struct Case {
    const char* typed;
    const char* sameAs;
  } cases[] = {
      {"2.5\n", "2\n"},  // the sight entry, not the help screen (3 would toggle)
      {"1.5\n", "2\n"},  // the sight entry, not the tables menu
      {"3.5\n", "4\n"},  // the help screen, not the toggle
      {"4.5\n", "4\n"},  // the help screen, not the examples
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Session half;
    half.type(c.typed).run();
    Session whole;
    whole.type(c.sameAs).run();
    EXPECT_FALSE(half.exited);
    EXPECT_EQ(half.screen(), whole.screen());
  }
  Session twoPointFive;
  twoPointFive.type("2.5\n").run();
  EXPECT_EQ(twoPointFive.row(2), "ENTER DR LATITUDE (DEG)  [ 30 ] ?");
  Session six;
  six.type("6.5\n").run();
  EXPECT_TRUE(six.exited);
}

TEST(MainMenu, ChoiceSixEnds) {
  Session session;
  session.type("6\n").run();
  EXPECT_TRUE(session.exited);
}

}  // namespace
}  // namespace tabrelix::testing

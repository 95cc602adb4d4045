// The tables menu, the Table II menu and the two option screens, with the
// defaults they remember.
#include <gtest/gtest.h>

#include "support/session.h"

namespace tabrelix {
namespace {

using testing::Session;

// Main menu 1 (tables), then the keys given.
Session& tables(Session& s, std::string_view keys) {
  s.type("1\n");
  s.type(keys);
  // The assertions look at the screen on which the keys ran out, so each key string must stop
  // exactly where the checked screen is showing.
  return s.run();
}

TEST(TablesMenu, FirstVisitOffersTableI) {
  Session s;
  tables(s, "");
  EXPECT_SCREEN(s, R"(

 1 = TABLE I,   Lat =  0° - 65°
 2 = TABLE I-A, Lat = 66° - 90°
 3 = TABLE II
 4 = HO-208 EDITION 6 (NEWER)
 5 = ADD A DECIMAL PLACE ( NO )
 6 = RETURN TO MAIN MENU

ENTER CHOICE  [ 1 ] ?
)");
}

TEST(TablesMenu, ChoicesLeadToTheirScreens) {
  Session s;
  tables(s, "\n");  // an empty line takes the default 1
  EXPECT_SCREEN(s, R"(

ENTER t ANGLE (0-360 DEG)?
)");
}

struct DefaultCase {
  const char* keys;  // after main-menu choice 1; the session ends at the tables menu
  const char* entryLine;
};

TEST(TablesMenu, RemembersTheLastChoiceButNeverTheSix) {
  // Dispatch goes by the choice rounded with halves to even, but the offer keeps it as typed: 4.5
  // rounds to 4, opens the edition screen and comes back as 4.5, while 5.5 rounds to 6, goes to
  // the main menu and is not kept. After a 6 the extra 1 reopens the tables menu so that its offer
  // can be read. Text reads as 0, and 1e999 is held at the largest double.
  const DefaultCase cases[] = {
      {"2\n45\n\n", "ENTER CHOICE  [ 2 ] ?"},  // after a Table I-A page
      {"6\n1\n", "ENTER CHOICE  [ 1 ] ?"},
      {"3\n1\n30\n\n6\n1\n", "ENTER CHOICE  [ 3 ] ?"},  // 6 puts back the 3
      {"5.5\n1\n", "ENTER CHOICE  [ 1 ] ?"},            // 5.5 is 6
      {"4.5\n\n", "ENTER CHOICE  [ 4.5 ] ?"},           // 4.5 is the edition screen
      {"7\n", "ENTER CHOICE  [ 7 ] ?"},
      {"0\n", "ENTER CHOICE  [ 0 ] ?"},
      {"-1\n", "ENTER CHOICE  [-1 ] ?"},
      {"abc\n", "ENTER CHOICE  [ 0 ] ?"},
      {"1e999\n", "ENTER CHOICE  [ 1.797693134862316D+308 ] ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new session for each case, since an earlier choice would change the default on offer.
    Session s;
    tables(s, c.keys);
    // Row 9 looks alike on the main menu when it offers 1, so row 2 proves that the tables menu is
    // showing.
    EXPECT_EQ(s.row(2), " 1 = TABLE I,   Lat =  0° - 65°");
    EXPECT_EQ(s.row(9), c.entryLine);
  }
}

TEST(TablesMenu, SixReturnsToTheMainMenu) {
  Session s;
  tables(s, "6\n");
  EXPECT_EQ(s.row(2), " 1 = HO-208 TABLES I AND II");
  EXPECT_EQ(s.row(9), "ENTER CHOICE  [ 1 ] ?");
}

TEST(EditionScreen, OffersTheEditionAndRepeatsOnAnyOtherAnswer) {
  Session s;
  tables(s, "4\nX\n\n");  // X, then an empty line keeping X
  EXPECT_SCREEN(s, R"(

 N = NEWER 6th EDITION OF HO-208 TABLE
 O = OLDER 5th EDITION OF HO-208 TABLE

ENTER CHOICE (N/O) [ X ] ?
)");
}

TEST(EditionScreen, LowerCaseAnswersAreTakenAndShownInTheMenu) {
  Session s;
  tables(s, "4\nX\no\n");
  EXPECT_EQ(s.row(5), " 4 = HO-208 EDITION 5 (OLDER)");
  EXPECT_EQ(s.row(9), "ENTER CHOICE  [ 4 ] ?");
  // The stored answer shows only when the edition screen is opened again, hence a second visit;
  // the o comes back as a capital O.
  Session back;
  tables(back, "4\no\n4\n");
  EXPECT_EQ(back.row(5), "ENTER CHOICE (N/O) [ O ] ?");
  Session newer;
  tables(newer, "4\no\n4\nn\n");
  EXPECT_EQ(newer.row(5), " 4 = HO-208 EDITION 6 (NEWER)");
}

TEST(DecimalScreen, OffersTheOptionAsTyped) {
  Session s;
  tables(s, "5\n");
  EXPECT_SCREEN(s, R"(

 N = ORIGINAL HO-208 TABLE
 Y = ADD A DECIMAL PLACE TO LOG'S A, B, C, D, Z' AND Z Corr.

ENTER CHOICE (Y/N) [ N ] ?
)");
}

struct DecimalCase {
  const char* answer;
  const char* menuRow;
  const char* nextOffer;
};

TEST(DecimalScreen, OnlyYesInEitherCaseAddsTheDecimal) {
  // Unlike the edition screen, this one takes any answer and returns to the menu. The word yes
  // counts as NO yet is offered again as typed, while a line of spaces leaves N on offer.
  const DecimalCase cases[] = {
      {"y", " 5 = ADD A DECIMAL PLACE ( YES )", "ENTER CHOICE (Y/N) [ Y ] ?"},
      {"Y", " 5 = ADD A DECIMAL PLACE ( YES )", "ENTER CHOICE (Y/N) [ Y ] ?"},
      {"n", " 5 = ADD A DECIMAL PLACE ( NO )", "ENTER CHOICE (Y/N) [ N ] ?"},
      {"yes", " 5 = ADD A DECIMAL PLACE ( NO )", "ENTER CHOICE (Y/N) [ yes ] ?"},
      {"   ", " 5 = ADD A DECIMAL PLACE ( NO )", "ENTER CHOICE (Y/N) [ N ] ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Session s;
    tables(s, std::string("5\n") + c.answer + "\n");
    EXPECT_EQ(s.row(6), c.menuRow);
    EXPECT_EQ(s.row(9), "ENTER CHOICE  [ 5 ] ?");
    Session again;
    tables(again, std::string("5\n") + c.answer + "\n5\n");
    EXPECT_EQ(again.row(5), c.nextOffer);
  }
}

TEST(TableIIMenu, FirstVisitOffersTheDPlusBEntry) {
  Session s;
  tables(s, "3\n");
  EXPECT_SCREEN(s, R"(

 1  ENTER d+b ANGLE
 2  ENTER A+B LOG, TO FIND Hc
 3  ENTER C+D LOG, TO FIND Z"

ENTER CHOICE  [ 1 ] ?
)");
  Session entry;
  tables(entry, "3\n\n");
  EXPECT_SCREEN(entry, R"(

ENTER d+b ANGLE (0-180 DEG)?
)");
}

struct MenuCase {
  const char* keys;  // after tables-menu choice 3
  // Row 1 holds the prompt of an entry screen, row 6 the choice line of the Table II menu.
  int row;
  const char* text;
};

TEST(TableIIMenu, ChoicesRoundToTheirEntryOrShowTheMenuAgain) {
  // Halves go to the even number: 2.5 becomes 2 and opens the A+B entry, 3.5 becomes 4, outside 1
  // to 3, and shows the menu again with 3.5 on offer.
  const MenuCase cases[] = {
      {"2.5\n", 1, "ENTER A+B LOG?"},
      {"3\n", 1, "ENTER C+D LOG?"},
      {"3.5\n", 6, "ENTER CHOICE  [ 3.5 ] ?"},
      {"0.4\n", 6, "ENTER CHOICE  [ .4 ] ?"},
      {"-7\n", 6, "ENTER CHOICE  [-7 ] ?"},
      {"1e999\n", 6, "ENTER CHOICE  [ 1.797693134862316D+308 ] ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Session s;
    tables(s, std::string("3\n") + c.keys);
    EXPECT_EQ(s.row(c.row), c.text);
  }
}

TEST(TableIIMenu, RemembersItsChoiceAcrossPages) {
  Session s;
  // The empty line after 30102 leaves the page for the tables menu, not the Table II menu, so a
  // second 3 is needed to see the offer.
  tables(s, "3\n2\n30102\n\n3\n");
  EXPECT_EQ(s.row(6), "ENTER CHOICE  [ 2 ] ?");
}

}  // namespace
}  // namespace tabrelix

// The text of whole table pages, as a printed page sets it: every row, not
// only the band the screen still shows at the end of a listing.
#include "tables/page_text.h"

#include <gtest/gtest.h>

namespace tabrelix {
namespace {

// Latitudes 0 to 65 make the 66 rows, so a row's index is its latitude and rows[30] is latitude
// 30.
TEST(PageText, TableIPageHasEveryLatitudeAndReadsLikeTheBook) {
  const PageText page = tableIPageText(45, kTableILatitudes, {});
  ASSERT_EQ(page.heading.size(), 3u);
  ASSERT_EQ(page.rows.size(), 66u);
  // t = 45, latitude 30: b 50 46.1, A 10206, C 213, Z' 63.4.
  EXPECT_EQ(page.rows[30], " 30    50 46.1   10206      213     63.4     30");
  // One page serves four angles with the same fold: 45 and 360 - 45 = 315 at the head, 180 - 45 =
  // 135 and 180 + 45 = 225 at the foot.
  EXPECT_EQ(page.heading[0], "    t = 45\xF8, 315\xF8");
  EXPECT_EQ(page.footer, std::vector<std::string>{"    t = 135\xF8, 225\xF8"});
}

// Both ends count: 66 to 90 is 25 rows, which carry on from the 65 that ends the other range.
TEST(PageText, TableIAStartsAt66AndEndsAtThePole) {
  const PageText page = tableIPageText(45, kTableIALatitudes, {});
  ASSERT_EQ(page.rows.size(), 25u);
  EXPECT_EQ(page.rows.front().substr(0, 3), " 66");
  EXPECT_EQ(page.rows.back().substr(0, 3), " 90");
}

// Minute 60 is listed as well as minute 0, hence 61 rows; the edition changes the footer but not
// the row count.
TEST(PageText, TableIIPageHasMinutes0To60AndTheFifthEditionNoFooter) {
  const PageText sixth = tableIIPageText(30, {});
  ASSERT_EQ(sixth.heading.size(), 4u);
  ASSERT_EQ(sixth.rows.size(), 61u);
  EXPECT_EQ(sixth.rows.front().substr(0, 3), "  0");
  EXPECT_EQ(sixth.rows.back().substr(0, 3), " 60");
  EXPECT_EQ(sixth.footer.size(), 1u);
  const PageText fifth = tableIIPageText(30, {.sixthEdition = false, .extraDecimal = false});
  EXPECT_TRUE(fifth.footer.empty());
  EXPECT_EQ(fifth.rows.size(), 61u);
}

TEST(PageText, NoLineIsWiderThanTheScreenOrEndsInABlank) {
  for (const PageStyle style : {PageStyle{true, true}, PageStyle{false, false}}) {
    // The first and last pages, and the two on either side of 45 degrees.
    for (double n : {0.0, 44.0, 45.0, 89.0}) {
      SCOPED_TRACE(n);
      for (const PageText& page :
           {tableIIPageText(n, style), tableIPageText(n, kTableILatitudes, style),
            tableIPageText(n, kTableIALatitudes, style)}) {
        for (const auto* lines : {&page.heading, &page.rows, &page.footer}) {
          for (const std::string& line : *lines) {
            EXPECT_LE(line.size(), 80u) << line;
            // back() on an empty string is undefined, and blank lines are allowed.
            if (!line.empty()) {
              EXPECT_NE(line.back(), ' ') << line;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tabrelix

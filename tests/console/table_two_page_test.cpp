// Table II pages and look-ups as the navigator sees them, on the scripted
// terminal.
#include <gtest/gtest.h>

#include "console/console.h"
#include "core/number_format.h"
#include "support/session.h"

namespace tabrelix {
namespace {

using testing::Session;

// Main menu 1, tables menu 3 (Table II), then the keys for the Table II menu.
Session& tableII(Session& s, std::string_view keys, std::string_view options = "") {
  // The options are answered in the tables menu, so they must come after the 1 that opens it and
  // before the 3 that leaves it for Table II. Each option returns to the tables menu once it is
  // set.
  s.type("1\n");
  s.type(options);
  s.type("3\n");
  s.type(keys);
  return s.run();
}

TEST(TableIIPage, Page30SixthEdition) {
  Session s;
  tableII(s, "1\n30\n");
  // Four heading rows stay fixed, and minutes 38 to 60 fill rows 5 to 27. The last row is 31°
  // exactly: B = 100000 log10(csc 31°) = 28816 and D = 1000 log10(cot 31°) = 221. Corr is (60 -
  // minutes) / 60 of a degree to add to the Z" in the heading: at 38' it is 22/60, so 59° becomes
  // 59.4°.
  EXPECT_SCREEN(s, R"(
  ↓ ←         30°                            29946
         Hc         Z"       Corr           ------
    ←    30°        59°       Z"               234
  '    21 B          D        °       '
 38    29282        228      0.4     22
 39    29261        227      0.4     21
 40    29239        227      0.3     20
 41    29218        227      0.3     19
 42    29197        226      0.3     18
 43    29176        226      0.3     17
 44    29154        226      0.3     16
 45    29133        226      0.3     15
 46    29112        225      0.2     14
 47    29091        225      0.2     13
 48    29069        225      0.2     12
 49    29048        224      0.2     11
 50    29027        224      0.2     10
 51    29006        224      0.2      9
 52    28985        224      0.1      8
 53    28964        223      0.1      7
 54    28942        223      0.1      6
 55    28921        223      0.1      5
 56    28900        222      0.1      4
 57    28879        222      0.1      3
 58    28858        222      0.0      2
 59    28837        222      0.0      1
 60    28816        221      0.0      0
PRESS ENTER TO CONTINUE ?
             149°                   → ↑
)");
  // Minutes 0 to 60 are both listed, which makes 61 rows and as many pauses.
  EXPECT_NEAR(s.terminal.now(), 61 * Console::kListingPause, 1e-9);
}

TEST(TableIIPage, Page30FifthEditionHasNoFiguresAndNoFooter) {
  Session s;
  tableII(s, "1\n30\n", "4\no\n");
  // Written out in full, unlike the fifth edition page of Table I, because here every listed row
  // changes: the right-hand minutes are gone as well as the heading figures, the arrows and the
  // footer.
  EXPECT_SCREEN(s, R"(
  ↓ ←         30°
         Hc         Z"
    ←    30°        59°
  '       B          D        °
 38    29282        228      0.4
 39    29261        227      0.4
 40    29239        227      0.3
 41    29218        227      0.3
 42    29197        226      0.3
 43    29176        226      0.3
 44    29154        226      0.3
 45    29133        226      0.3
 46    29112        225      0.2
 47    29091        225      0.2
 48    29069        225      0.2
 49    29048        224      0.2
 50    29027        224      0.2
 51    29006        224      0.2
 52    28985        224      0.1
 53    28964        223      0.1
 54    28942        223      0.1
 55    28921        223      0.1
 56    28900        222      0.1
 57    28879        222      0.1
 58    28858        222      0.0
 59    28837        222      0.0
 60    28816        221      0.0
PRESS ENTER TO CONTINUE ?
)");
}

TEST(TableIIPage, Page30WithTheExtraDecimal) {
  Session s;
  // Only the columns B, D and Corr gain a digit; the heading figures stay as they were. Together
  // with the normal page this fixes how halves are rounded: 15/60 is 0.25 here and 0.3 there, so
  // halves go up, where printf would round an exact 0.25 to the even digit, 0.2.
  tableII(s, "1\n30\n", "5\nY\n");
  EXPECT_SCREEN(s, R"(
  ↓ ←         30°                            29946
         Hc         Z"       Corr           ------
    ←    30°        59°       Z"               234
  '    21 B          D        °       '
 38    29282.0      227.5    0.37    22
 39    29260.7      227.3    0.35    21
 40    29239.4      227.0    0.33    20
 41    29218.1      226.7    0.32    19
 42    29196.8      226.4    0.30    18
 43    29175.5      226.1    0.28    17
 44    29154.2      225.8    0.27    16
 45    29133.0      225.5    0.25    15
 46    29111.8      225.2    0.23    14
 47    29090.6      225.0    0.22    13
 48    29069.4      224.7    0.20    12
 49    29048.2      224.4    0.18    11
 50    29027.0      224.1    0.17    10
 51    29005.9      223.8    0.15     9
 52    28984.7      223.5    0.13     8
 53    28963.6      223.2    0.12     7
 54    28942.5      222.9    0.10     6
 55    28921.4      222.7    0.08     5
 56    28900.3      222.4    0.07     4
 57    28879.2      222.1    0.05     3
 58    28858.1      221.8    0.03     2
 59    28837.1      221.5    0.02     1
 60    28816.1      221.2    0.00     0
PRESS ENTER TO CONTINUE ?
             149°                   → ↑
)");
}

// A key other than Esc is used up by one row's test; the Esc after it stops
// the listing after the next row.
TEST(TableIIPage, Page0StartsWithTheSubstituteRowAndStopsAtEsc) {
  Session s;
  s.terminal.typeAhead(0.1, 'a');
  s.terminal.typeAhead(0.1, keys::escape);
  tableII(s, "1\n\n");  // an empty d+b entry is 0
  // The logarithms for 0° are infinite, so the first row holds finite figures in their place. The
  // next row is computed: 1000 log10(cot 1') is 3536, and B is a hundred times as large because
  // sine and tangent hardly differ at so small an angle.
  EXPECT_SCREEN(s, R"(
  ↓ ←          0°                           224658
         Hc         Z"       Corr           ------
    ←     0°        89°       Z"              2247
  '  4633 B          D        °       '
  0   453801       4538      1.0     60
  1   353627       3536      1.0     59
PRESS ENTER TO CONTINUE ?





















             179°                   → ↑
)");
}

TEST(TableIIPage, Page45StartsWithDOfZero) {
  Session s;
  // Esc comes late enough for two rows to be listed, which the test needs to show D on both sides
  // of the step at 45°.
  s.terminal.typeAhead(0.3, keys::escape);
  tableII(s, "3\n\n");  // C+D of 0 is the page of 45 degrees
  // Past 45° the cotangent is below 1 and its logarithm negative. D is kept positive by adding
  // 10,000: at 45°01' it is 10,000 - 0.25, shown rounded as 10000, right after the 0 of the first
  // row.
  EXPECT_SCREEN(s, R"(
  ↓ ←         45°                            14922
         Hc         Z"       Corr           ------
    ←    45°        44°       Z"              9992
  '    12 B          D        °       '
  0    15051          0      1.0     60
  1    15039      10000      1.0     59
PRESS ENTER TO CONTINUE ?





















             134°                   → ↑
)");
}

TEST(TableIIPage, Page44EndsWithDOfZero) {
  Session s;
  // 180 - 135.5 = 44.5, so the entry belongs to page 44, whose lower label is 179 - 44 = 135. Its
  // last row is 45° and repeats the B of 15051 and the D of 0 that open page 45.
  tableII(s, "1\n135.5\n");  // read upward from the lower label 135
  EXPECT_SCREEN(s, R"(
  ↓ ←         44°                            15692
         Hc         Z"       Corr           ------
    ←    44°        45°       Z"                 8
  '    13 B          D        °       '
 38    15331          6      0.4     22
 39    15318          5      0.4     21
 40    15306          5      0.3     20
 41    15293          5      0.3     19
 42    15280          5      0.3     18
 43    15267          4      0.3     17
 44    15255          4      0.3     16
 45    15242          4      0.3     15
 46    15229          4      0.2     14
 47    15216          3      0.2     13
 48    15204          3      0.2     12
 49    15191          3      0.2     11
 50    15178          3      0.2     10
 51    15165          2      0.2      9
 52    15153          2      0.1      8
 53    15140          2      0.1      7
 54    15127          2      0.1      6
 55    15115          1      0.1      5
 56    15102          1      0.1      4
 57    15089          1      0.1      3
 58    15077          1      0.0      2
 59    15064          0      0.0      1
 60    15051          0      0.0      0
PRESS ENTER TO CONTINUE ?
             135°                   → ↑
)");
}

TEST(TableIIPage, Page89EndsWithTheSubstituteRow) {
  Session s;
  // B falls to 0 at 90°, so a sum of 0 leads to the last page. There D for 90° would be minus
  // infinity, and the row shows 5462, which is 10,000 less the 4538 that stands for 0° on page 0.
  tableII(s, "2\n0\n");  // A+B of 0
  EXPECT_SCREEN(s, R"(
  ↓ ←         89°                                2
         Hc         Z"       Corr           ------
    ←    89°         0°       Z"              7920
  '   0.1 B          D        °       '
 38        1       7806      0.4     22
 39        1       7786      0.4     21
 40        1       7765      0.3     20
 41        1       7742      0.3     19
 42        1       7719      0.3     18
 43        1       7694      0.3     17
 44        0       7668      0.3     16
 45        0       7640      0.3     15
 46        0       7610      0.2     14
 47        0       7578      0.2     13
 48        0       7543      0.2     12
 49        0       7505      0.2     11
 50        0       7464      0.2     10
 51        0       7418      0.2      9
 52        0       7367      0.1      8
 53        0       7309      0.1      7
 54        0       7242      0.1      6
 55        0       7163      0.1      5
 56        0       7066      0.1      4
 57        0       6941      0.1      3
 58        0       6765      0.0      2
 59        0       6464      0.0      1
 60        0       5462      0.0      0
PRESS ENTER TO CONTINUE ?
              90°                   → ↑
)");
}

struct LookUpCase {
  const char* keys;  // Table II menu choice and entry, and any pages before
  // The degree label at the top of the page, from 0 to 89.
  int page;
};

// The footer of page n: its lower label and the arrows of the upward reading.
std::string footer(int n) {
  // The picture pads the label to three places, so the 90 of page 89 ends in the same column as
  // the 149 of page 30.
  return std::string(13, ' ') + pictureFormat("###", 179 - n) + "°" + std::string(19, ' ') + "→ ↑";
}

// Stricter than a search for nan and inf alone: a single "%" on the screen fails too.
bool showsNumbersOnly(const Session& s) {
  for (const std::string& row : s.screen()) {
    for (const char* bad : {"nan", "NAN", "inf", "INF", "%"}) {
      if (row.find(bad) != std::string::npos) return false;
    }
  }
  return true;
}

TEST(TableIIMenu, EachEntryListsThePageThatHoldsIt) {
  // B falls as the angle grows, and at 30° it is 30102.9996. A sum of 30102 therefore lies just
  // above 30°, on page 30, and 30103 just below it, on page 29. For C+D, 2000 means a cotangent of
  // 100, about 0.6°, while 8000 stands for -2000 and a cotangent of 0.01, about 89.4°.
  const LookUpCase cases[] = {
      {"1\n91.5\n", 88},
      {"1\n180\n", 0},  // 179 deg 60', read upward on page 0
      {"2\n30102\n", 30},
      {"2\n30103\n", 29},
      {"3\n8000\n", 89},
      {"3\n2000\n", 0},
      {"2.5\n100000\n", 5},  // 2.5 is the A+B look-up
      // Outside the table: the page listed last, page 0 before any.
      {"1\n-1\n", 0},
      {"1\n30\n\n3\n1\n-1\n", 30},
      {"1\n30\n\n3\n1\n181\n", 30},
      {"1\n30\n\n3\n1\n1e999\n", 30},
      // Sums beyond any table figure still find a page.
      {"2\n1e308\n", 0},
      {"2\n1e999\n", 0},
      {"2\n-1e308\n", 89},
      {"3\n1e308\n", 0},
      {"3\n-1e308\n", 89},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // A fresh session per case starts with no page listed, which the first out-of-range case
    // relies on. The cases that list page 30 first need the extra Enter and a second 3, because
    // the program returns to the tables menu after a page.
    Session s;
    tableII(s, c.keys);
    // The lower label differs from page to page, so comparing the footer is enough to tell which
    // page was listed.
    EXPECT_EQ(s.row(29), footer(c.page));
    EXPECT_EQ(s.row(28), "PRESS ENTER TO CONTINUE ?");
    EXPECT_TRUE(showsNumbersOnly(s));
  }
}

}  // namespace
}  // namespace tabrelix

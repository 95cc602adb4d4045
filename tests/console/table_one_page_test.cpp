// Table I and I-A pages as the navigator sees them, on the scripted terminal.
#include <gtest/gtest.h>

#include "console/console.h"
#include "support/session.h"

namespace tabrelix {
namespace {

using testing::Session;

// Main menu 1 (tables), then the keys for the tables menu and the page.
Session& tables(Session& s, std::string_view keys) {
  // The keys go in before run(), which plays the session until the input is used up, so a test
  // that wants keys pressed during the listing must call typeAhead before it calls this function.
  s.type("1\n");
  s.type(keys);
  return s.run();
}

// The page for t = 45 in the sixth edition, the whole of its last screen.
constexpr std::string_view kPage45 = R"(
    t = 45°, 315°
  L     b            A        C      Z'       L
  °     °  '                         °        °
 43    37 10.3    6758      286     55.7     43
 44    36 12.8    6501      294     55.2     44
 45    35 15.9    6247      301     54.7     45
 46    34 19.6    5996      309     54.3     46
 47    33 24.0    5748      317     53.8     47
 48    32 29.0    5503      325     53.4     48
 49    31 34.7    5262      334     53.0     49
 50    30 40.9    5025      342     52.5     50
 51    29 47.7    4792      352     52.1     51
 52    28 55.1    4563      361     51.8     52
 53    28 03.0    4338      371     51.4     53
 54    27 11.5    4118      381     51.0     54
 55    26 20.5    3903      392     50.7     55
 56    25 29.9    3692      403     50.3     56
 57    24 39.9    3486      414     50.0     57
 58    23 50.3    3285      426     49.7     58
 59    23 01.2    3090      439     49.4     59
 60    22 12.5    2900      452     49.1     60
 61    21 24.2    2715      465     48.8     61
 62    20 36.3    2535      479     48.6     62
 63    19 48.8    2362      493     48.3     63
 64    19 01.7    2194      509     48.1     64
 65    18 14.9    2031      525     47.8     65
PRESS ENTER TO CONTINUE ?
    t = 135°, 225°
)";

TEST(TableIPage, WholePageSixthEditionScrollsAndTakesAPausePerRow) {
  Session s;
  tables(s, "1\n45\n");
  // Rows 1 to 3 stay in place while the listing scrolls through rows 4 to 26, so only the last 23
  // values of L remain. L = 45 can be checked by hand: tan b = cos 45° / tan 45° gives b =
  // 35°15.9'; sin a = sin 45° x cos 45° = 0.5 gives a = 30°, so A = 100000 log10(sec 30°) = 6247
  // and C = 1000 log10(csc 30°) = 301.
  EXPECT_SCREEN(s, kPage45);
  EXPECT_NEAR(s.terminal.now(), 66 * Console::kListingPause, 1e-9);
}

TEST(TableIPage, FifthEditionHasNoSecondAngleAndNoFooter) {
  Session s;
  // Choice 4 of the tables menu asks for the edition and returns to that menu, so the 1 and the 45
  // that follow pick the table and the page as usual.
  tables(s, "4\no\n1\n45\n");
  // The sixth edition's page, figures and all, without them.
  EXPECT_SCREEN(s, testing::withRows(kPage45, {{1, "    t = 45°"}, {28, ""}}));
}

TEST(TableIPage, ExtraDecimalWidensTheLogColumnsToTheRight) {
  Session s;
  // The added digits take the place of blanks, so the headings and the right-hand L column keep
  // their positions. Both layouts round from the full value, not from each other: at L = 50, Z' is
  // 52.546°, shown here as 52.55 but as 52.5 on the normal page, where rounding 52.55 again would
  // give 52.6.
  tables(s, "5\ny\n1\n45\n");
  EXPECT_SCREEN(s, R"(
    t = 45°, 315°
  L     b            A        C      Z'       L
  °     °  '                         °        °
 43    37 10.3    6757.8    286.4   55.71    43
 44    36 12.8    6501.0    293.6   55.21    44
 45    35 15.9    6246.9    301.0   54.74    45
 46    34 19.6    5995.8    308.7   54.27    46
 47    33 24.0    5747.8    316.7   53.82    47
 48    32 29.0    5503.2    325.0   53.38    48
 49    31 34.7    5262.2    333.6   52.96    49
 50    30 40.9    5025.1    342.4   52.55    50
 51    29 47.7    4791.9    351.6   52.15    51
 52    28 55.1    4562.9    361.2   51.76    52
 53    28 03.0    4338.2    371.1   51.39    53
 54    27 11.5    4118.0    381.3   51.03    54
 55    26 20.5    3902.5    391.9   50.68    55
 56    25 29.9    3691.8    403.0   50.34    56
 57    24 39.9    3486.1    414.4   50.01    57
 58    23 50.3    3285.4    426.3   49.70    58
 59    23 01.2    3089.8    438.7   49.40    59
 60    22 12.5    2899.6    451.5   49.11    60
 61    21 24.2    2714.8    464.9   48.83    61
 62    20 36.3    2535.4    478.9   48.56    62
 63    19 48.8    2361.7    493.5   48.30    63
 64    19 01.7    2193.6    508.7   48.05    64
 65    18 14.9    2031.3    524.6   47.81    65
PRESS ENTER TO CONTINUE ?
    t = 135°, 225°
)");
}

TEST(TableIPage, TableIAEndsAtThePole) {
  Session s;
  // At L = 90 the side a is 0 and the logarithm behind C has no finite value, so the last row
  // carries a fixed finite figure instead. The row before it is still computed: sin a = 0.5 x cos
  // 89° gives C = 2059.
  tables(s, "2\n30\n");
  EXPECT_SCREEN(s, R"(
    t = 30°, 330°
  L     b            A        C      Z'       L
  °     °  '                         °        °
 68    19 17.1     775      727     61.8     68
 69    18 23.3     709      747     61.7     69
 70    17 29.7     645      767     61.5     70
 71    16 36.3     583      788     61.4     71
 72    15 43.0     525      811     61.2     72
 73    14 49.8     469      835     61.1     73
 74    13 56.8     416      861     61.0     74
 75    13 03.9     367      888     60.9     75
 76    12 11.1     320      917     60.7     76
 77    11 18.4     276      949     60.6     77
 78    10 25.8     236      983     60.5     78
 79     9 33.3     199     1020     60.5     79
 80     8 40.9     164     1061     60.4     80
 81     7 48.6     133     1107     60.3     81
 82     6 56.4     105     1157     60.2     82
 83     6 04.2      81     1215     60.2     83
 84     5 12.1      59     1282     60.1     84
 85     4 20.0      41     1361     60.1     85
 86     3 27.9      26     1457     60.1     86
 87     2 35.9      15     1582     60.0     87
 88     1 43.9       7     1758     60.0     88
 89     0 52.0       2     2059     60.0     89
 90     0 00.0       0    11059     60.0     90
PRESS ENTER TO CONTINUE ?
    t = 150°, 210°
)");
  EXPECT_NEAR(s.terminal.now(), 25 * Console::kListingPause, 1e-9);
}

TEST(TableIPage, NinetyDegreesIsListedOnPage89) {
  Session s;
  // Pages run from 0 to 89, and the footer holds the angles 180° - t and 180° + t. An entry of
  // exactly 90 has no page of its own and goes to 89, whose footer begins at 91°.
  tables(s, "1\n90\n");
  EXPECT_SCREEN(s, R"(
    t = 89°, 271°
  L     b            A        C      Z'       L
  °     °  '                         °        °
 43     1 04.3   16614      136      1.5     43
 44     1 02.1   15816      143      1.4     44
 45     1 00.0   15045      151      1.4     45
 46     0 57.9   14300      158      1.4     46
 47     0 55.9   13582      166      1.4     47
 48     0 54.0   12887      175      1.3     48
 49     0 52.2   12217      183      1.3     49
 50     0 50.3   11570      192      1.3     50
 51     0 48.6   10945      201      1.3     51
 52     0 46.9   10343      211      1.3     52
 53     0 45.2    9761      221      1.3     53
 54     0 43.6    9201      231      1.2     54
 55     0 42.0    8660      241      1.2     55
 56     0 40.5    8140      253      1.2     56
 57     0 39.0    7638      264      1.2     57
 58     0 37.5    7155      276      1.2     58
 59     0 36.0    6691      288      1.2     59
 60     0 34.6    6245      301      1.2     60
 61     0 33.3    5816      314      1.1     61
 62     0 31.9    5405      328      1.1     62
 63     0 30.6    5010      343      1.1     63
 64     0 29.3    4632      358      1.1     64
 65     0 28.0    4271      374      1.1     65
PRESS ENTER TO CONTINUE ?
    t =  91°, 269°
)");
}

TEST(TableIPage, ZeroOnTableIAIsTheMeridianPage) {
  Session s;
  // With t = 0 the figures become simple: b is 90° - L, A is 0 and Z' is 90° on each row. C would
  // be infinite throughout, and the page shows 12000 in its place.
  tables(s, "2\n\n");  // an empty answer is 0
  EXPECT_SCREEN(s, R"(
    t =  0°, 360°
  L     b            A        C      Z'       L
  °     °  '                         °        °
 68    22 00.0       0    12000     90.0     68
 69    21 00.0       0    12000     90.0     69
 70    20 00.0       0    12000     90.0     70
 71    19 00.0       0    12000     90.0     71
 72    18 00.0       0    12000     90.0     72
 73    17 00.0       0    12000     90.0     73
 74    16 00.0       0    12000     90.0     74
 75    15 00.0       0    12000     90.0     75
 76    14 00.0       0    12000     90.0     76
 77    13 00.0       0    12000     90.0     77
 78    12 00.0       0    12000     90.0     78
 79    11 00.0       0    12000     90.0     79
 80    10 00.0       0    12000     90.0     80
 81     9 00.0       0    12000     90.0     81
 82     8 00.0       0    12000     90.0     82
 83     7 00.0       0    12000     90.0     83
 84     6 00.0       0    12000     90.0     84
 85     5 00.0       0    12000     90.0     85
 86     4 00.0       0    12000     90.0     86
 87     3 00.0       0    12000     90.0     87
 88     2 00.0       0    12000     90.0     88
 89     1 00.0       0    12000     90.0     89
 90     0 00.0       0    12000     90.0     90
PRESS ENTER TO CONTINUE ?
    t = 180°, 180°
)");
}

TEST(TableIPage, EscStopsAfterTheFirstRow) {
  Session s;
  // Esc is looked for only after a row has been printed, so the row for L = 0 still appears. The
  // prompt follows directly below it, while the footer is written at its fixed place on row 28.
  s.terminal.typeAhead(0.1, keys::escape);
  tables(s, "1\n45\n");
  EXPECT_SCREEN(s, R"(
    t = 45°, 315°
  L     b            A        C      Z'       L
  °     °  '                         °        °
  0    90 00.0   15051      151     90.0      0
PRESS ENTER TO CONTINUE ?






















    t = 135°, 225°
)");
  // The footer stands lower on the screen, yet the cursor must end on the prompt's row, where the
  // answer will be typed.
  EXPECT_EQ(s.terminal.cursorRow(), 5);
}

TEST(TableIPage, OtherKeysNeitherStopTheListingNorAnswerThePrompt) {
  Session s;
  // The listing has 66 rows and uses up at most one key at each, so 70 keys leave some in the
  // buffer when the prompt appears.
  for (int i = 0; i < 70; ++i) s.terminal.typeAhead(0.1, 'x');  // more keys than rows
  tables(s, "1\n45\n");
  EXPECT_EQ(s.row(26), " 65    18 14.9    2031      525     47.8     65");
  // The session waits at the prompt with nothing typed: the keys left over
  // were emptied from the buffer, or they would stand after the "? ".
  EXPECT_EQ(s.row(27), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(s.terminal.cursorRow(), 27);
  // "PRESS ENTER TO CONTINUE ?" and the blank after it fill 26 columns, so an untouched prompt
  // leaves the cursor in column 27.
  EXPECT_EQ(s.terminal.cursorColumn(), 27);
}

struct AngleCase {
  const char* keys;  // t angles of the pages listed, the last one shown
  const char* tLine;
  const char* footer;
};

TEST(TableIPage, EnteredAnglesFoldOntoTheirPage) {
  // Angles fold by symmetry: 135 goes to 180 - 135 = 45, -315 to 360 - 315 = 45, and 270 to 90,
  // which is listed on page 89. 179.5 leaves 0.5, and the fraction is dropped to give page 0.
  const AngleCase cases[] = {
      {"135\n", "    t = 45°, 315°", "    t = 135°, 225°"},
      {"-315\n", "    t = 45°, 315°", "    t = 135°, 225°"},
      {"270\n", "    t = 89°, 271°", "    t =  91°, 269°"},
      {"179.5\n", "    t =  0°, 360°", "    t = 180°, 180°"},
      {"400\n", "    t =  0°, 360°", "    t = 180°, 180°"},  // nothing listed before
      // Above 360 the page before is listed again, also after the other table.
      {"30\n\n2\n360.5\n", "    t = 30°, 330°", "    t = 150°, 210°"},
      {"30\n\n1\n1e308\n", "    t = 30°, 330°", "    t = 150°, 210°"},
      {"30\n\n1\n-1e999\n", "    t = 30°, 330°", "    t = 150°, 210°"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case needs a fresh session, because the page listed last is remembered and would
    // otherwise decide what an angle above 360 shows.
    Session s;
    tables(s, std::string("1\n") + c.keys);
    // Row 1 and row 28 together identify the page: the first shows t and 360° - t, the second
    // their supplements.
    EXPECT_EQ(s.row(1), c.tLine);
    EXPECT_EQ(s.row(28), c.footer);
  }
}

}  // namespace
}  // namespace tabrelix

// The sight reduction screen as a whole: the entry's refusals, the final
// prompt, meridian sights and hostile numbers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/screens.h"
#include "support/session.h"

namespace tabrelix::testing {
namespace {

// Fourteen Enters answer one whole entry with its defaults: three questions each for DR latitude,
// declination and Ho, two for GHA, which has no sign, and three for DR longitude. If a question is
// added or dropped, this count and the shorter runs of Enters below must change with it.
const std::string kAcceptAll(14, '\n');

bool anyRowContains(const Session& s, const std::string& text) {
  for (const std::string& row : s.screen()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(SightScreen, OnlyYLeavesTheForm) {
  Session held;
  // Enter, Esc, x, N and a space all follow the entry, and the form must still stand with nothing
  // echoed after its prompt. In the loop below, one refused Enter comes first, and then Y or y
  // leaves at once, without an Enter of its own.
  held.type("2\n" + kAcceptAll + "\n\x1bxN ").run();
  EXPECT_EQ(held.row(29), "PRESS 'Y' TO CONTINUE");
  EXPECT_EQ(held.row(20), "C+D =   9881             Z  = N 103.2° E,  Zn = 103.2° ← ←");
  for (const char* key : {"Y", "y"}) {
    SCOPED_TRACE(key);
    Session s;
    s.type("2\n" + kAcceptAll + "\n" + key).run();
    EXPECT_SCREEN(s, mainMenuScreen("OFF", " 2 "));
  }
}

TEST(SightScreen, NamesOutsideTheRulesAreAskedAgain) {
  Session s;
  // A refused name repeats only the sign question, so X, South and p each cost one extra line
  // while the degrees and minutes stand. The last N is refused too, and the input ends there,
  // which keeps the questions on the screen for the comparison.
  const std::string keys = "2\n\n\nX\ns\n\n\nSouth\n\n\n\np\n-\n\n\n\n\nN\n";
  s.type(keys).run();
  EXPECT_SCREEN(s, R"(

ENTER DR LATITUDE (DEG)  [ 30 ] ?
ENTER DR LATITUDE (MIN)  [ 33 ] ?
ENTER DR LATITUDE SIGN (N/S)  [ N ] ? X
ENTER DR LATITUDE SIGN (N/S)  [ N ] ? s

ENTER DECLINATION (DEG)  [ 15 ] ?
ENTER DECLINATION (MIN)  [ 22 ] ?
ENTER DECLINATION SIGN (N/S)  [ N ] ? South
ENTER DECLINATION SIGN (N/S)  [ N ] ?

ENTER Ho (DEG)  [ 50 ] ?
ENTER Ho (MIN)  [ 0 ] ?
ENTER Ho SIGN (+/-)  [ + ] ? p
ENTER Ho SIGN (+/-)  [ + ] ? -

 (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)
ENTER GHA (DEG)  [ 110 ] ?
ENTER GHA (MIN)  [ 11 ] ?

ENTER DR LONGITUDE (DEG)  [ 150 ] ?
ENTER DR LONGITUDE (MIN)  [ 44 ] ?
ENTER DR LONGITUDE SIGN (W/E)  [ W ] ? N
ENTER DR LONGITUDE SIGN (W/E)  [ W ] ?
)");
  Session form;
  form.type(keys + "w\n").run();
  // The assumed latitude is the nearest whole degree, 30°33' going to 31°. The assumed longitude
  // is 151°11' because 110°11' - 151°11' = -41°, a whole hour angle.
  EXPECT_EQ(form.row(2), " AP Lat = -31°00.0'S     DR Lat = -30°33.0'S");
  EXPECT_EQ(form.row(3), " AP Lon =-151°11.0'W     DR Lon =-150°44.0'W");
  EXPECT_EQ(form.row(4), " Dec    =  15°22.0'N     Ho     = -50°00.0'");
}

TEST(SightScreen, FoldedNamesReachTheFormAndTheNextEntry) {
  Session s;
  // Y is read as a single key, so the 2 right after it already answers the main menu. Two Enters
  // then pass degrees and minutes to reach the sign question.
  s.type("2\n\n\ns\n" + std::string(11, '\n') + "Y" + "2\n\n\n").run();
  EXPECT_EQ(s.row(4), "ENTER DR LATITUDE SIGN (N/S)  [ S ] ?");
  Session form;
  form.type("2\n\n\ns\n" + std::string(11, '\n')).run();
  EXPECT_EQ(form.row(2), " AP Lat = -31°00.0'S     DR Lat = -30°33.0'S");
}

// On the meridian Z" is 90 and Zn agrees with the direct check; at LHA 180
// the check's arccosine argument, a hair above 1, is held inside its domain.
TEST(SightScreen, MeridianSights) {
  Session upper;
  // GHA 150°44' equals the default west longitude, so LHA is 0. With the assumed latitude of 31°,
  // Hc is 90° - (31° - 15°22') = 74°22'.
  upper.type("2\n" + std::string(9, '\n') + "150\n44\n\n\n\n").run();
  EXPECT_EQ(upper.row(5), " GHA    = 150°44.0'      LHA    =   0°00.0'      t  = N  0°00.0'W");
  EXPECT_EQ(upper.row(16), "TABLE II ENTRY: C+D =  5050,  GIVES: Z\" = 90.0°");
  EXPECT_EQ(upper.row(20), "C+D =   5050             Z  = N 180.0° W,  Zn = 180.0° ← ←");
  EXPECT_EQ(upper.row(21), "CORR: C+D > 10,000");
  EXPECT_EQ(upper.row(27), "Verify: Hc =  74°22.0',  Z  = N 180.0° W,  Zn = 180.0°T");

  Session lower;
  // GHA 330°44' - 150°44' gives LHA 180°, the body below the pole and the horizon: Hc is 31° +
  // 15°22' - 90° = -43°38'.
  lower.type("2\n" + std::string(9, '\n') + "330\n44\n\n\n\n").run();
  EXPECT_EQ(lower.row(5), " GHA    = 330°44.0'      LHA    = 180°00.0'      t  = S  0°00.0'W");
  EXPECT_EQ(lower.row(14), "TABLE II ENTRY: A+B = 16113,  GIVES: Hc = -43°38' ← ←");
  // C and D on the rows below add to 11758 + 21 = 11779; the look-up uses 1779, with 10,000
  // dropped, and row 21 notes that correction.
  EXPECT_EQ(lower.row(16), "TABLE II ENTRY: C+D =  1779,  GIVES: Z\" = 90.0°");
  EXPECT_EQ(lower.row(17), "  C =  11758             Z' = -  90.0° S");
  EXPECT_EQ(lower.row(18), "  D =     21             Z\" = -  90.0° S");
  EXPECT_EQ(lower.row(20), "C+D =   1779             Z  = S   0.0° W,  Zn = 360.0° ← ←");
  EXPECT_EQ(lower.row(21), "CORR: C+D > 10,000       CORR: Neg. Hc, Z=180-Z");
  EXPECT_EQ(lower.row(27), "Verify: Hc = -43°38.0',  Z  = N   0.0° W,  Zn = 360.0°T");
}

// The ten number answers of an entry, in order; names keep their defaults.
std::string numbersOnly(const std::vector<std::string>& n) {
  // Needs at least ten elements, since the indexing is unchecked. n[6] to n[9] follow each other
  // without an empty line because GHA has no sign question.
  return "2\n" + n[0] + "\n" + n[1] + "\n\n" + n[2] + "\n" + n[3] + "\n\n" + n[4] + "\n" + n[5] +
         "\n\n" + n[6] + "\n" + n[7] + "\n" + n[8] + "\n" + n[9] + "\n\n";
}

// Runs the same keys twice: the first session stops at the form so that its rows can be searched,
// the second goes on with Y and main menu choice 6 to prove that the program still ends normally.
void expectSoundForm(const std::string& keys) {
  SCOPED_TRACE(keys);
  Session s;
  s.type(keys).run();
  EXPECT_TRUE(anyRowContains(s, "PRESS 'Y' TO CONTINUE"));
  for (const std::string& row : s.screen()) {
    // These are plain substring matches, so new wording on the form that contains one of them
    // would fail here as well. A "%" without a following "*" passes.
    for (const char* fault : {"nan", "NaN", "NAN", "inf", "Inf", "INF", "%*"}) {
      EXPECT_EQ(row.find(fault), std::string::npos) << row;
    }
  }
  Session ends;
  ends.type(keys + "Y6\n").run();
  EXPECT_TRUE(ends.exited);
}

TEST(SightScreen, HostileNumbersShowFiguresOrOverflowMarks) {
  // Each row holds degrees and minutes in turn for latitude, declination, Ho, GHA and longitude.
  // 1e308 still fits a double but overflows when multiplied by 60, while 1e999 is already beyond
  // the type's range.
  const std::vector<std::vector<std::string>> sights = {
      {"1e308", "1e308", "1e308", "1e308", "1e308", "1e308", "1e308", "1e308", "1e308", "1e308"},
      {"1e999", "1e999", "1e999", "1e999", "1e999", "1e999", "1e999", "1e999", "1e999", "1e999"},
      {"-1e308", "-1e308", "-1e308", "-1e308", "-1e308", "-1e308", "-1e308", "-1e308", "-1e308",
       "-1e308"},
      {"1e-300", "1e-300", "1e-300", "1e-300", "1e-300", "1e-300", "1e-300", "1e-300", "1e-300",
       "1e-300"},
      {"0", "0", "0", "0", "0", "0", "90", "0", "0", "0"},           // equator, t 90
      {"0", "0", "0", "0", "0", "0", "270", "0", "0", "0"},          // equator, t 90 east
      {"90", "0", "90", "0", "-90", "0", "1e-300", "0", "0", "30"},  // pole, Ho -90
      {"45", "1e6", "-30", "99999", "12", "-7777", "400", "-500", "200", "900"},
      {"89", "59.99", "0", "0.001", "89", "59.9", "180", "0", "0", "0"},
      {"0", "0", "200", "0", "0", "0", "20", "0", "0", "0"},  // d+b of 180
      {"180", "0", "90", "0", "0", "0", "0", "0", "0", "0"},  // latitude beyond the pole
  };
  for (const auto& sight : sights) expectSoundForm(numbersOnly(sight));
}

TEST(SightScreen, RandomHostileSightsNeverShowNanOrInf) {
  const std::vector<std::string> pool = {"0",     "-0",     "1e308", "-1e308", "1e-300", "90",
                                         "180",   "360",    "-90",   "59.99",  "1e17",   "0.5",
                                         "1e999", "-1e999", "7E3",   "-45.5"};
  // The fixed seed repeats the same sights on every run with one standard library; the
  // distribution's algorithm is left to the library, so another may pick other sights. The trace
  // in expectSoundForm gives the keys of a failing one.
  std::mt19937 random(208);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  for (int n = 0; n < 150; ++n) {
    std::vector<std::string> sight;
    for (int field = 0; field < 10; ++field) sight.push_back(pool[pick(random)]);
    expectSoundForm(numbersOnly(sight));
  }
}

}  // namespace
}  // namespace tabrelix::testing

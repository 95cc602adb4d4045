// Whole work forms on the headless console, as the navigator sees them at
// the final prompt.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace tabrelix::testing {
namespace {

// The count must match the fourteen answers of sightAnswers: with fewer, the session would stop at
// a prompt before the form is complete.
const std::string kAcceptAll(14, '\n');  // Enter at every prompt of the entry

// Main-menu choice 2 and the fourteen answers (an empty one keeps the default).
std::string sightAnswers(const std::string& latDeg, const std::string& latMin,
                         const std::string& latName, const std::string& decDeg,
                         const std::string& decMin, const std::string& decName,
                         const std::string& hoDeg, const std::string& hoMin,
                         const std::string& hoSign, const std::string& ghaDeg,
                         const std::string& ghaMin, const std::string& lonDeg,
                         const std::string& lonMin, const std::string& lonName) {
  std::string keys = "2\n";
  // This order is the order of the prompts. All the answers are strings, so two swapped here or in
  // a call still compile and merely land at the wrong prompts.
  for (const std::string* answer :
       {&latDeg, &latMin, &latName, &decDeg, &decMin, &decName, &hoDeg, &hoMin, &hoSign, &ghaDeg,
        &ghaMin, &lonDeg, &lonMin, &lonName}) {
    // The newline is added to an empty answer too; without it the following answers would all move
    // up one prompt.
    keys += *answer + "\n";
  }
  return keys;
}

// The start-up sight's work form, every default kept, interpolation off.
constexpr std::string_view kStartUpForm = R"(

 AP Lat =  31°00.0'N     DR Lat =  30°33.0'N
 AP Lon =-151°11.0'W     DR Lon =-150°44.0'W
 Dec    =  15°22.0'N     Ho     =  50°00.0'
 GHA    = 110°11.0'      LHA    = 319°00.0'      t  = N 41°00.0'E

TABLE I  ENTRY: Lat = 31°,  t =  41°,  GIVES: b, A, C, Z'
Dec =  15°22.0' N         A =   8255
  b =  51°28.5' N         B =   3646
      ------------            -------
d+b =  66°50.5' N       A+B =  11901

TABLE II ENTRY: d+b = 66°51', GIVES: B, D
TABLE II ENTRY: A+B = 11901,  GIVES: Hc =  49°29' ← ←

TABLE II ENTRY: C+D =  9881,  GIVES: Z" = 37.3°
  C =    250             Z' =    65.9° N
  D =   9631             Z" =    37.3° N
      -------                 ---------
C+D =   9881             Z  = N 103.2° E,  Zn = 103.2° ← ←

Intercept = -31.0 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon

LOP EP: Lat =  30°52.9' N,  Lon =-150°35.8' W
LOP to body error = -0.3 NM

Verify: Hc =  49°29.3',  Z  = N 103.1° E,  Zn = 103.1°T

PRESS 'Y' TO CONTINUE
)";

TEST(WorkForm, StartUpSightWholeMinutes) {
  Session s;
  s.type("2\n" + kAcceptAll).run();
  // The sums can be followed by hand: 15°22.0' + 51°28.5' = 66°50.5', entered as 66°51'; A+B is
  // 8255 + 3646 = 11901; Z is 65.9 + 37.3 = 103.2, and as t is east, Zn is the same. Ho 50°00.0'
  // less Hc 49°29' gives 31.0, printed with a minus because Toward is the negative direction.
  EXPECT_SCREEN(s, kStartUpForm);
}

TEST(WorkForm, StartUpSightInterpolated) {
  Session s;
  // Main-menu choice 3 turns interpolation on and has to come before choice 2 opens the sight. B
  // is then taken at 66°50.5' instead of 66°51', 3649 for 3646, which moves Hc to 49°29.2' and the
  // intercept to 60.0 - 29.2 = 30.8. C, D and the azimuth rows stay as they were.
  s.type("3\n2\n" + kAcceptAll).run();
  // The whole-minutes form but for B and what follows from it, interpolated.
  EXPECT_SCREEN(
      s, withRows(kStartUpForm,
                  {{9, "  b =  51°28.5' N         B =   3649"},
                   {11, "d+b =  66°50.5' N       A+B =  11904"},
                   {13, "TABLE II ENTRY: d+b = 66°50.5', GIVES: B, D"},
                   {14, "TABLE II ENTRY: A+B = 11904,  GIVES: Hc =  49°29.2' ← ←"},
                   {22, "Intercept = -30.8 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon"},
                   {24, "LOP EP: Lat =  30°53.0' N,  Lon =-150°36.0' W"},
                   {25, "LOP to body error = -0.1 NM"}}));
}

// Problem 2: d+b above 90 enters Table II with 180 - d+b and names Z" contrary.
TEST(WorkForm, DPlusBAbove90) {
  Session s;
  // Choice 5 and then 2 load the problem as the defaults, which the empty answers keep. Here
  // 45°01.6' + 57°28.7' = 102°30.3', and 180° less that is 77°29.7', entered as 77°30'. The
  // contrary Z" is subtracted, 68.5 - 19.8 = 48.7, and a westerly t makes Zn 360 - 48.7 = 311.3.
  s.type("5\n2\n2\n" + kAcceptAll).run();
  EXPECT_SCREEN(s, R"(

 AP Lat =  25°00.0'N     DR Lat =  24°30.9'N
 AP Lon =-147°02.2'W     DR Lon =-147°14.9'W
 Dec    =  45°01.6'N     Ho     =  49°49.5'
 GHA    = 190°02.2'      LHA    =  43°00.0'      t  = N 43°00.0'W

TABLE I  ENTRY: Lat = 25°,  t =  43°,  GIVES: b, A, C, Z'
Dec =  45°01.6' N         A =  10452
  b =  57°28.7' N         B =   1042
      ------------            -------
d+b = 102°30.3' N       A+B =  11494
CORR: d+b > 90°, 180-db
TABLE II ENTRY: d+b = 77°30', GIVES: B, D
TABLE II ENTRY: A+B = 11494,  GIVES: Hc =  50°08' ← ←

TABLE II ENTRY: C+D =  9555,  GIVES: Z" = 19.8°
  C =    209             Z' =    68.5° N
  D =   9346             Z" = -  19.8° S
      -------                 ---------
C+D =   9555             Z  = N  48.7° W,  Zn = 311.3° ← ←

Intercept =  18.5 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon

LOP EP: Lat =  24°47.8' N,  Lon =-146°46.9' W
LOP to body error =  0.5 NM

Verify: Hc =  50°07.5',  Z  = N  48.8° W,  Zn = 311.2°T

PRESS 'Y' TO CONTINUE
)");
}

// Problem 4: C+D above 10,000 has 10,000 taken off.
TEST(WorkForm, CPlusDAbove10000) {
  Session s;
  s.type("5\n4\n2\n" + kAcceptAll).run();
  // 494 + 9880 = 10374, shown and entered as 374. The CORR line fills a row that is blank in the
  // start-up form, so the rows below it keep their numbers.
  EXPECT_SCREEN(s, R"(

 AP Lat =  38°00.0'N     DR Lat =  38°14.8'N
 AP Lon =- 32°11.5'W     DR Lon =- 31°48.5'W
 Dec    =   3°22.6'N     Ho     =  48°39.1'
 GHA    =  56°11.5'      LHA    =  24°00.0'      t  = N 24°00.0'W

TABLE I  ENTRY: Lat = 38°,  t =  24°,  GIVES: b, A, C, Z'
Dec =   3°22.6' N         A =   2354
  b =  49°27.7' N         B =   9861
      ------------            -------
d+b =  52°50.3' N       A+B =  12215

TABLE II ENTRY: d+b = 52°50', GIVES: B, D
TABLE II ENTRY: A+B = 12215,  GIVES: Hc =  49°01' ← ←

TABLE II ENTRY: C+D =   374,  GIVES: Z" = 67.1°
  C =    494             Z' =    74.7° N
  D =   9880             Z" =    67.1° N
      -------                 ---------
C+D =    374             Z  = N 141.8° W,  Zn = 218.2° ← ←
CORR: C+D > 10,000
Intercept =  21.9 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon

LOP EP: Lat =  38°17.2' N,  Lon =- 31°54.3' W
LOP to body error =  0.0 NM

Verify: Hc =  49°01.0',  Z  = N 141.7° W,  Zn = 218.3°T

PRESS 'Y' TO CONTINUE
)");
}

// Contrary names of d+b and latitude: negative Hc, Z = 180 - Z. Ho typed negative.
TEST(WorkForm, NegativeHc) {
  Session s;
  // LHA 100° is past 90°, so t is shown as 80° from south. Declination and b are both south and
  // add up to 31°41.5', entered as 31°42'. Z is 180 - (15.3 + 65.0) = 99.7. Ho -20°00.0' is higher
  // than Hc -20°11', which makes the 11.0 miles Toward although both are negative.
  s.type(sightAnswers("40", "0", "N", "20", "0", "S", "20", "0", "-", "100", "0", "0", "0", "E"))
      .run();
  EXPECT_SCREEN(s, R"(

 AP Lat =  40°00.0'N     DR Lat =  40°00.0'N
 AP Lon =   0°00.0'E     DR Lon =   0°00.0'E
 Dec    =  20°00.0'S     Ho     = -20°00.0'
 GHA    = 100°00.0'      LHA    = 100°00.0'      t  = S 80°00.0'W

TABLE I  ENTRY: Lat = 40°,  t =  80°,  GIVES: b, A, C, Z'
Dec =  20°00.0' S         A =  18283
  b =  11°41.5' S         B =  27945
      ------------            -------
d+b =  31°41.5' S       A+B =  46228

TABLE II ENTRY: d+b = 31°42', GIVES: B, D
TABLE II ENTRY: A+B = 46228,  GIVES: Hc = -20°11' ← ←

TABLE II ENTRY: C+D =   331,  GIVES: Z" = 65.0°
  C =    122             Z' = -  15.3° S
  D =    209             Z" = -  65.0° S
      -------                 ---------
C+D =    331             Z  = S  99.7° W,  Zn = 260.3° ← ←
                         CORR: Neg. Hc, Z=180-Z
Intercept = -11.0 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon

LOP EP: Lat =  39°58.1' N,  Lon =-  0°14.2' W
LOP to body error = -0.7 NM

Verify: Hc = -20°10.3',  Z  = N  99.6° W,  Zn = 260.4°T

PRESS 'Y' TO CONTINUE
)");
}

// An EP carried west across the date line is shown in east longitude.
TEST(WorkForm, LopPositionWrapsAcrossTheDateLine) {
  Session s;
  // The body bears nearly due west at 268.8°, and 30.0 miles at latitude 30° is about 34.6' of
  // longitude. From 179°48.0'W that reaches 180°22.6'W, which is 179°37.4'E.
  s.type(
       sightAnswers("30", "0", "N", "15", "0", "N", "33", "43", "+", "239", "48", "179", "48", "W"))
      .run();
  EXPECT_SCREEN(s, R"(

 AP Lat =  30°00.0'N     DR Lat =  30°00.0'N
 AP Lon =-179°48.0'W     DR Lon =-179°48.0'W
 Dec    =  15°00.0'N     Ho     =  33°43.0'
 GHA    = 239°48.0'      LHA    =  60°00.0'      t  = N 60°00.0'W

TABLE I  ENTRY: Lat = 30°,  t =  60°,  GIVES: b, A, C, Z'
Dec =  15°00.0' N         A =  17951
  b =  40°53.6' N         B =   8194
      ------------            -------
d+b =  55°53.6' N       A+B =  26145

TABLE II ENTRY: d+b = 55°54', GIVES: B, D
TABLE II ENTRY: A+B = 26145,  GIVES: Hc =  33°13' ← ←

TABLE II ENTRY: C+D =  9956,  GIVES: Z" = 42.1°
  C =    125             Z' =    49.1° N
  D =   9831             Z" =    42.1° N
      -------                 ---------
C+D =   9956             Z  = N  91.2° W,  Zn = 268.8° ← ←

Intercept = -30.0 NM Toward, Ho>Hc, Plot LOP from AP Lat and AP Lon

LOP EP: Lat =  29°59.4' N,  Lon = 179°37.4' E
LOP to body error =  0.6 NM

Verify: Hc =  33°12.4',  Z  = N  91.2° W,  Zn = 268.8°T

PRESS 'Y' TO CONTINUE
)");
}

// Ho equal to Hc: an intercept of 0 is reported Away and the EP is the AP.
TEST(WorkForm, HoEqualToHc) {
  Session s;
  // Only Ho is typed; the empty answers keep the start-up sight, so its tabulated Hc of 49°29'
  // still holds and Ho matches it exactly.
  s.type(sightAnswers("", "", "", "", "", "", "49", "29", "", "", "", "", "", "")).run();
  EXPECT_EQ(s.row(4), " Dec    =  15°22.0'N     Ho     =  49°29.0'");
  EXPECT_EQ(s.row(14), "TABLE II ENTRY: A+B = 11901,  GIVES: Hc =  49°29' ← ←");
  EXPECT_EQ(s.row(22), "Intercept =   0.0 NM Away, Ho<Hc, Plot LOP from AP Lat and AP Lon");
  EXPECT_EQ(s.row(24), "LOP EP: Lat =  31°00.0' N,  Lon =-151°11.0' W");
  // The error is not zero, because it is measured against the computed Hc of 49°29.3' and not the
  // table's whole minute: 29.0 - 29.3 = -0.3.
  EXPECT_EQ(s.row(25), "LOP to body error = -0.3 NM");
}

}  // namespace
}  // namespace tabrelix::testing

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/session.h"

namespace tabrelix::testing {
namespace {

TEST(ExamplesMenu, ChoicesOutside1To8ShowTheMenuAgain) {
  Session s;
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
  Session again;
  again.type("5\n7\n\n").run();
  EXPECT_EQ(again.row(12), "ENTER CHOICE [ 7 ] ?");
}

// A figure read from a work form row: the number after `label`, in degrees
// for an angle written d°m' (sign kept), as written otherwise.
double figureAfter(const std::string& row, const std::string& label) {
  const std::regex angle(label + R"( *(-?) *(\d+)°(\d+(?:\.\d)?)')");
  const std::regex number(label + R"( *(-?[\d.]+))");
  std::smatch m;
  if (std::regex_search(row, m, angle)) {
    const double degrees = std::stod(m[2].str()) + std::stod(m[3].str()) / 60;
    return m[1].str() == "-" ? -degrees : degrees;
  }
  if (std::regex_search(row, m, number)) return std::stod(m[1].str());
  ADD_FAILURE() << "no \"" << label << "\" in: " << row;
  return 0;
}

// Each problem, loaded and reduced with Enter at every question, gives the
// altitude and azimuth of its assumed position to the table method's
// accuracy (Hc within 1.3', Zn within 0.2 degree, whole-minute setting), and
// the intercept Hc - Ho to 1.3 NM, with the AP longitude to 0.1'. The expected figures were worked
// apart from the program: the AP by the rules (latitude to the nearest degree, longitude moved to
// make the LHA whole), then the direct formulas sin Hc = sin L sin d + cos L cos d cos LHA and Zn =
// atan2(-cos d sin LHA, sin d cos L - cos d sin L cos LHA), in double precision.
TEST(ExamplesMenu, EachProblemReducesToItsAltitudeAndAzimuth) {
  const struct {
    double hcDeg;
    double znDeg;
    double hoLessHcNm;
    double apLonDeg;  // W negative
  } problems[8] = {
      {18.2716, 284.40, 0.20, -49.6283}, {50.1254, 311.25, -18.03, -147.0367},
      {40.2137, 327.31, 20.28, 0.1133},  {49.0163, 218.25, -21.88, -32.1917},
      {14.2356, 51.72, -6.64, -74.1267}, {36.0580, 282.10, -24.58, 116.0700},
      {14.9444, 51.27, -6.16, -68.9567}, {17.4051, 285.99, -9.81, -30.1633},
  };
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p + 1);
    Session s;
    s.type("5\n" + std::to_string(p + 1) + "\n2\n" + std::string(14, '\n')).run();
    ASSERT_EQ(s.row(29), "PRESS 'Y' TO CONTINUE");
    EXPECT_NEAR(figureAfter(s.row(3), "AP Lon ="), problems[p].apLonDeg, 0.1 / 60);
    EXPECT_NEAR(figureAfter(s.row(14), "Hc ="), problems[p].hcDeg, 1.3 / 60);
    EXPECT_NEAR(figureAfter(s.row(20), "Zn ="), problems[p].znDeg, 0.2);
    EXPECT_NEAR(figureAfter(s.row(22), "Intercept ="), -problems[p].hoLessHcNm, 1.3);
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
  EXPECT_EQ(form.row(4), " Dec    =   2°21.0'N     Ho     =  18°16.5'");
  EXPECT_EQ(form.row(5), " GHA    = 116°37.7'      LHA    =  67°00.0'      t  = N 67°00.0'W");
  EXPECT_EQ(form.row(29), "PRESS 'Y' TO CONTINUE");
}

}  // namespace
}  // namespace tabrelix::testing

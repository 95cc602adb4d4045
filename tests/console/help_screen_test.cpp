/*
 * Types keys into whole sessions to reach the help rules from the main menu and return, checking
 * the screen each run stops on.
 */
#include <gtest/gtest.h>

#include "support/session.h"

namespace tabrelix::testing {
namespace {

TEST(HelpScreen, RulesFitOneScreenAndEnterReturns) {
  Session s;
  // No key follows choice 4, so the run stops at the help prompt with the rules still on screen.
  s.type("4\n").run();
  EXPECT_SCREEN(s, R"(Lat, t, LHA rounded to nearest whole degree.
If rounded Lat = 0 use Dec name as Lat name.
b and Z' are named same as Lat if LHA is between 0 and 90 or 270 and 360.
b and Z' are named contrary to Lat if LHA is between 90 and 270 degrees.

If d+b (Dec+b) are same named then add, use same sign.
If d+b (Dec+b) are contrary named then subtract, use sign of larger.
If d+b <= 90 then Z" is named same as d+b.
If d+b > 90 then Z" is named contrary of d+b.

If Z'+ Z" are same named then add, use same sign.
If Z'+ Z" are contrary named then subtract, use sign of larger.

If value of C+D exceeds 10000 then 10000 is subtracted from C+D.

Azimuth named from sum of Z'+ Z", N OR S.
Azimuth named W when LHA is between 0 and 179.99 degrees.
Azimuth named E when LHA is between 180 and 359.99 degrees.

If d+b name <> Lat name then Hc sign is -, and Azimuth = 180 - Azimuth.
If d+b name =  Lat name then Hc sign is +, and Azimuth = Azimuth.

If Lat is N and LHA > 180 then ZN = Z
If Lat is N and LHA < 180 then ZN = 360 - Z
If Lat is S and LHA > 180 then ZN = 180 - Z
If Lat is S and LHA < 180 then ZN = 180 + Z

PRESS ENTER TO CONTINUE ?
)");
  Session back;
  // The second newline is the Enter that answers the help prompt.
  back.type("4\n\n").run();
  EXPECT_EQ(back.row(1), "");
  // A blank first row with choice 1 right below it means the menu returned without the start-up
  // banner.
  EXPECT_EQ(back.row(2), " 1 = HO-208 TABLES I AND II");
  // The default is the last choice taken, 4, not the 1 offered at start-up.
  EXPECT_EQ(back.row(9), "ENTER CHOICE  [ 4 ] ?");
}

}  // namespace
}  // namespace tabrelix::testing

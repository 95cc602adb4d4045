#pragma once

#include <string>

// Golden screens that tests of several screens meet, each layout written
// once here; a test states only what differs (see withRows in session.h).
namespace tabrelix::testing {

// The main menu on a cleared screen (every visit after the start-up's),
// with interpolation `state` ("ON" or "OFF") and `shown` between the
// brackets of its prompt.
inline std::string mainMenuScreen(const std::string& state, const std::string& shown) {
  return R"(

 1 = HO-208 TABLES I AND II
 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD
 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( )" +
         state + R"( )
 4 = HELP
 5 = EXAMPLES FROM HO-208
 6 = EXIT

ENTER CHOICE  [)" +
         shown + "] ?";
}

}  // namespace tabrelix::testing

// Positions as the companions' outputs write them.
#include "core/angle_text.h"

#include <gtest/gtest.h>

namespace tabrelix {
namespace {

// A longitude reached by adding across the date line (a plotting sheet's
// grid at 180°, a DR run east of it) is named as a chart names it.
TEST(AngleText, LongitudesAcrossTheDateLine) {
  struct Case {
    double lonDeg;
    const char* text;
  };
  for (const Case& c :
       {Case{-179.5, "179°30.0'W"}, Case{179.5, "179°30.0'E"}, Case{-180.5, "179°30.0'E"},
        Case{180.5, "179°30.0'W"}, Case{-360.0 + 10.25, "10°15.0'E"}, Case{0.0, "0°00.0'E"},
        Case{370.0, "10°00.0'E"}}) {
    SCOPED_TRACE(c.lonDeg);
    EXPECT_EQ(longitudeText(c.lonDeg), c.text);
  }
  EXPECT_EQ(latitudeText(-89.999), "89°59.9'S");
}

}  // namespace
}  // namespace tabrelix

#include "core/trig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"

namespace tabrelix {
namespace {

TEST(Trig, InverseFunctionsInTheirArctangentForms) {
  EXPECT_DOUBLE_EQ(arccot(0), pi / 2);
  EXPECT_DOUBLE_EQ(arccot(1), pi / 4);
  EXPECT_DOUBLE_EQ(arccot(-1), 3 * pi / 4);
  EXPECT_NEAR(arcsin(0.5), pi / 6, 1e-15);
  EXPECT_NEAR(arccos(0.5), pi / 3, 1e-15);
  EXPECT_NEAR(arccsc(2), pi / 6, 1e-15);
  EXPECT_NEAR(arccsc(1.0000000001), 1.5707821, 1e-7);
  EXPECT_NEAR(cot(1e-9 / degreesPerRadian), 5.7295779513e10, 1e3);  // finite
  EXPECT_DOUBLE_EQ(sec(0), 1);
  EXPECT_DOUBLE_EQ(csc(pi / 2), 1);
}

TEST(Trig, OutsideTheDomainNothingTrapsOrHangs) {
  // Callers guard these points; the helpers only have to return.
  EXPECT_DOUBLE_EQ(arcsin(1.0), pi / 2);  // the arctangent of an infinity
  EXPECT_TRUE(std::isnan(arcsin(1.5)));
  EXPECT_TRUE(std::isnan(arccsc(0.5)));
  EXPECT_TRUE(std::isinf(csc(0)));
}

}  // namespace
}  // namespace tabrelix

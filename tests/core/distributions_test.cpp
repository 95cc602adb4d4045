// Student's t and Fisher's F against the printed tables of their critical values.
#include "core/distributions.h"

#include <gtest/gtest.h>

namespace tabrelix {
namespace {

TEST(StudentT, CriticalValuesAsTheTablesPrintThem) {
  struct Case {
    double tail, freedom, t;
  };
  const Case cases[] = {
      {0.05, 1, 12.706}, {0.05, 10, 2.228},  {0.01, 5, 4.032},
      {0.002, 5, 5.893}, {0.05, 120, 1.980}, {0.001, 30, 3.646},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tail) + " " + std::to_string(c.freedom));
    EXPECT_NEAR(studentCriticalValue(c.tail, c.freedom), c.t, 0.0006);
    EXPECT_NEAR(studentTwoSidedTail(c.t, c.freedom), c.tail, c.tail * 1e-3);
  }
  // With one degree of freedom T is Cauchy: P(|T| > 1) = 1/2 exactly.
  EXPECT_NEAR(studentTwoSidedTail(1.0, 1), 0.5, 1e-12);
}

TEST(FisherF, TailsAtTheTablesCriticalValues) {
  struct Case {
    double f, numerator, denominator, tail;
  };
  const Case cases[] = {
      {4.10, 2, 10, 0.05},
      {7.56, 2, 10, 0.01},
      {3.33, 5, 10, 0.05},
      {161.45, 1, 1, 0.05},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(fisherTail(c.f, c.numerator, c.denominator), c.tail, c.tail * 0.01) << c.f;
  // F(1, n) is the square of Student's t with n degrees of freedom.
  EXPECT_NEAR(fisherTail(2.228 * 2.228, 1, 10), studentTwoSidedTail(2.228, 10), 1e-12);
}

}  // namespace
}  // namespace tabrelix

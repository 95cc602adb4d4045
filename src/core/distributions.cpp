#include "core/distributions.h"

#include <cmath>

namespace tabrelix {

namespace {

// The continued fraction of the regularized incomplete beta function, by
// the modified Lentz method.
double betaContinuedFraction(double a, double b, double x) {
  constexpr double tiny = 1e-300;
  double c = 1.0, d = 1.0 - (a + b) * x / (a + 1.0);
  if (std::fabs(d) < tiny) d = tiny;
  d = 1.0 / d;
  double h = d;
  for (int m = 1; m <= 300; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
    d = 1.0 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1.0 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double step = d * c;
    h *= step;
    if (std::fabs(step - 1.0) < 1e-15) break;
  }
  return h;
}

// The regularized incomplete beta function I_x(a, b).
double incompleteBeta(double a, double b, double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                a * std::log(x) + b * std::log1p(-x));
  // The fraction converges fast on the side of the mean; the other side by symmetry.
  if (x < (a + 1.0) / (a + b + 2.0)) return front * betaContinuedFraction(a, b, x) / a;
  return 1.0 - front * betaContinuedFraction(b, a, 1.0 - x) / b;
}

}  // namespace

double studentTwoSidedTail(double t, double freedom) {
  const double x = freedom / (freedom + t * t);
  return incompleteBeta(freedom / 2.0, 0.5, x);
}

double studentCriticalValue(double tail, double freedom) {
  // The tail falls as t grows: bisection, on a bracket doubled until it holds.
  double low = 0, high = 1;
  while (studentTwoSidedTail(high, freedom) > tail && high < 1e12) high *= 2;
  for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
    const double middle = 0.5 * (low + high);
    (studentTwoSidedTail(middle, freedom) > tail ? low : high) = middle;
  }
  return 0.5 * (low + high);
}

double fisherTail(double f, double numerator, double denominator) {
  if (!(f > 0)) return 1.0;
  return incompleteBeta(denominator / 2.0, numerator / 2.0,
                        denominator / (denominator + numerator * f));
}

}  // namespace tabrelix

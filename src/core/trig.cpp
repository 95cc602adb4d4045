/*
 * Builds the reciprocal and inverse functions from the standard sine, cosine, tangent and
 * arctangent.
 */
#include "core/trig.h"

#include <cmath>

#include "core/constants.h"

namespace tabrelix {

namespace {
double sgn(double x) {
  return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}
}  // namespace

double sec(double x) {
  return 1.0 / std::cos(x);
}
double csc(double x) {
  return 1.0 / std::sin(x);
}
double cot(double x) {
  return 1.0 / std::tan(x);
}
double arccot(double x) {
  return pi / 2 - std::atan(x);
}

double arcsin(double x) {
  const double s = std::sqrt(1 - x * x);
  return std::atan(x / s);
}

double arccos(double x) {
  return pi / 2 - arcsin(x);
}

double arccsc(double x) {
  const double r = std::sqrt(x * x - 1);
  // The second term is 0 for positive x and -pi for negative x: 2 gives pi/6, -2 gives -5pi/6.
  return std::atan(1 / r) + (sgn(x) - 1) * pi / 2;
}

}  // namespace tabrelix

#pragma once

#include <cmath>

#include "core/angles.h"
#include "core/constants.h"

// Reciprocal and inverse trigonometric functions in the exact arctangent forms
// the table formulas are built on. Arguments and results are radians.
//
// The helpers do not test their arguments: callers keep them inside the
// domain by their own substitutes. Outside it they return what IEEE
// arithmetic gives (an infinity or NaN); they never trap or loop, and the
// callers that can meet such a point replace the result before it is shown.
namespace tabrelix {

double sec(double x);     // 1 / cos x
double csc(double x);     // 1 / sin x
double cot(double x);     // 1 / tan x
double arccot(double x);  // pi/2 - atan x, in (0, pi)
double arcsin(double x);  // atan(x / sqrt(1 - x*x)), for -1 < x < 1
double arccos(double x);  // pi/2 - arcsin(x), for -1 < x < 1
double arccsc(double x);  // atan(1 / sqrt(x*x - 1)) + (sgn x - 1) * pi/2, for |x| > 1

// Sine, cosine and tangent of an angle in degrees.
inline double sinDeg(double degrees) {
  return std::sin(toRadians(degrees));
}
inline double cosDeg(double degrees) {
  return std::cos(toRadians(degrees));
}
inline double tanDeg(double degrees) {
  return std::tan(toRadians(degrees));
}

// The common logarithm as the tables take it: log10e times the natural log.
inline double commonLog(double x) {
  return log10e * std::log(x);
}

}  // namespace tabrelix

#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>

// Two rules every figure of the program follows: a number never becomes an
// infinity on the screen, and rounding to table precision is floor(x + 0.5)
// on the scaled value.
namespace tabrelix {

// x with an infinity replaced by the largest double of its sign, so that a
// figure beyond the double range is still a (huge) number. Finite values and
// NaN are returned as they are.
inline double saturated(double x) {
  if (std::isinf(x)) return std::copysign(std::numeric_limits<double>::max(), x);
  return x;
}

// floor(x * scale + 0.5) / scale: x to the nearest 1/scale, halves up. A value
// so large that the scaling leaves the double range is already whole at that
// precision and comes back unchanged.
inline double roundToStep(double x, double scale) {
  const double scaled = x * scale;
  if (!std::isfinite(scaled)) return x;
  return std::floor(scaled + 0.5) / scale;
}

// x held inside the double range: an infinity becomes the largest double of
// its sign, a value with no number (NaN) becomes 0. Finite x is unchanged.
inline double held(double x) {
  return std::isnan(x) ? 0 : saturated(x);
}

// The roundings to table precision (degrees in and out, halves up).
inline double roundToMinute(double degrees) {
  return roundToStep(degrees, 60);
}
inline double roundToTenthMinute(double degrees) {
  return roundToStep(degrees, 600);
}
inline double roundToTenthDegree(double degrees) {
  return roundToStep(degrees, 10);
}
inline double roundToUnit(double x) {
  return roundToStep(x, 1);
}

// A count or index known to be 0 or more, as a size (for containers and
// strings indexed or sized by a signed number).
template <std::integral T>
constexpr std::size_t toSize(T n) {
  return static_cast<std::size_t>(n);
}

}  // namespace tabrelix

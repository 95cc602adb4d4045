/*
 * Each call uses a fixed number of engine draws, two for normal and one otherwise, so call order
 * shapes all later results.
 */
#include "drill/seeded_random.h"

#include <cmath>
#include <numbers>

namespace tabrelix::drill {

double SeededRandom::unit() {
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

long SeededRandom::wholeBetween(long lo, long hi) {
  // From 0 to 6 the span is 7, giving remainders 0 to 6.
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<long>(engine_() % span);
}

double SeededRandom::normal(double sigma) {
  const double u = 1.0 - unit();  // (0, 1]: its logarithm is finite
  const double v = unit();
  return sigma * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

}  // namespace tabrelix::drill

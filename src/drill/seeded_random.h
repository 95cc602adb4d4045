#pragma once

#include <cstdint>
#include <random>

// A seeded source of random numbers that draws the same numbers for the
// same seed on every machine and with every standard library: the
// standard's 64-bit Mersenne Twister (its sequence fixed by the standard),
// with the uniform and normal distributions worked here, since the
// library's own distributions may differ from one library to another.
namespace tabrelix::drill {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

  // A number in [0, 1), from the top 53 bits of one draw.
  double unit();
  // A number in [lo, hi).
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // A whole number from lo to hi, both included.
  long wholeBetween(long lo, long hi);
  // A draw of the normal distribution of mean 0 and standard deviation
  // `sigma` (Box and Muller's transform of two uniform draws).
  double normal(double sigma);

 private:
  std::mt19937_64 engine_;
};

}  // namespace tabrelix::drill

#pragma once

#include <cmath>

namespace tabrelix {

// A menu choice as dispatched: the nearest whole number, halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4). The stored choice is not changed.
// Choices too large to be any menu entry come back as they are.
inline double dispatchChoice(double choice) {
  if (!std::isfinite(choice) || std::fabs(choice) > 1e15) return choice;
  return std::nearbyint(choice);  // default rounding mode: to nearest, ties to even
}

}  // namespace tabrelix

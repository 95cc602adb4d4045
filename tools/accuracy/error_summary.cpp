#include "accuracy/error_summary.h"

#include <algorithm>
#include <cmath>

namespace tabrelix::accuracy {

ErrorSummary summariseErrors(std::vector<double> values) {
  ErrorSummary s;
  s.count = static_cast<long>(values.size());
  if (values.empty()) return s;
  double squares = 0;
  for (const double v : values) {
    squares += v * v;
    s.max = std::max(s.max, v);
  }
  s.rms = std::sqrt(squares / static_cast<double>(s.count));
  // Nearest rank: the smallest value with at least 95 % of the set at or below it.
  const long rank = (95 * s.count + 99) / 100;
  const auto nth = values.begin() + (rank - 1);
  std::nth_element(values.begin(), nth, values.end());
  s.p95 = *nth;
  return s;
}

}  // namespace tabrelix::accuracy

#pragma once

#include <vector>

// Count, RMS, 95th percentile and maximum of a set of absolute errors.
// Pure: no I/O.
namespace tabrelix::accuracy {

struct ErrorSummary {
  long count = 0;
  double rms = 0;  // sqrt(mean of squares); 0 for an empty set
  double p95 = 0;  // nearest rank: the ceil(0.95 n)-th smallest; 0 for an empty set
  double max = 0;
};

// Summarises non-negative errors (any unit). The values are taken by copy
// because finding the percentile reorders them; the squares are added in the
// given order, so the same values in the same order give the same RMS.
ErrorSummary summariseErrors(std::vector<double> values);

}  // namespace tabrelix::accuracy

/*
 * Keeps a bounded vector sorted worst first: offer inserts by rank and drops the overflow, and
 * absorb merges through offer.
 */
#include "accuracy/worst_list.h"

#include <algorithm>
#include <tuple>

namespace tabrelix::accuracy {

bool WorstList::worse(const TriangleMeasure& a, const TriangleMeasure& b) const {
  const double ea = ranking_ == Ranking::byHc ? a.hcError : a.znError;
  const double eb = ranking_ == Ranking::byHc ? b.hcError : b.znError;
  if (ea != eb) return ea > eb;
  // Without this tie-break, which equal errors survive would depend on the order of offers.
  return std::tie(a.triangle.lat, a.triangle.dec, a.triangle.lha, a.interpolation) <
         std::tie(b.triangle.lat, b.triangle.dec, b.triangle.lha, b.interpolation);
}

void WorstList::offer(const TriangleMeasure& m) {
  // At zero capacity, back() below would read an empty vector.
  if (capacity_ == 0) return;
  // Full with errors 9, 7, 5: 4 stops here; 6 goes in and pushes 5 out.
  if (entries_.size() == capacity_ && !worse(m, entries_.back())) return;
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), m,
                                   [this](const auto& x, const auto& y) { return worse(x, y); });
  entries_.insert(at, m);
  if (entries_.size() > capacity_) entries_.pop_back();
}

void WorstList::absorb(const WorstList& other) {
  for (const TriangleMeasure& m : other.entries_) offer(m);
}

}  // namespace tabrelix::accuracy

#pragma once

#include <cstddef>
#include <vector>

#include "accuracy/grid_sight.h"

// The few triangles with the largest error, kept in a fixed, deterministic
// order. Pure: no I/O.
namespace tabrelix::accuracy {

enum class Ranking { byHc, byZn };

class WorstList {
 public:
  WorstList(Ranking ranking, std::size_t capacity) : ranking_(ranking), capacity_(capacity) {}

  // Keeps `m` if it is among the `capacity` worst seen so far.
  void offer(const TriangleMeasure& m);
  // Offers every entry of another list.
  void absorb(const WorstList& other);
  // Worst first; equal errors in order of latitude, declination, LHA.
  const std::vector<TriangleMeasure>& entries() const { return entries_; }
  Ranking ranking() const { return ranking_; }

 private:
  // True when a ranks before (is worse than) b.
  bool worse(const TriangleMeasure& a, const TriangleMeasure& b) const;

  Ranking ranking_;
  std::size_t capacity_;
  std::vector<TriangleMeasure> entries_;
};

}  // namespace tabrelix::accuracy

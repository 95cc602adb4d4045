/*
 * Reduces the grid in slices of one latitude and one setting, shared out among threads, and merges
 * them into one result per setting. Each slice collects its measures through SettingResult::add in
 * an object of its own, so the threads share only the slice counter and the progress count. Once
 * the workers have joined, absorb appends the slices in grid order, which makes the result
 * independent of which thread finished first.
 */
#include "accuracy/sweep.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/numeric.h"

namespace tabrelix::accuracy {

namespace {

// One slice of the work: one AP latitude with one setting.
struct Slice {
  int lat = 0;
  bool interpolation = false;
};

// Every triangle of one latitude with one setting.
SettingResult sweepSlice(const Grid& grid, const Slice& slice) {
  SettingResult r;
  r.interpolation = slice.interpolation;
  for (int dec = grid.decFrom; dec <= grid.decTo; ++dec) {
    for (int lha = grid.lhaFrom; lha <= grid.lhaTo; ++lha) {
      r.add(measureTriangle({slice.lat, dec, lha}, slice.interpolation), grid.keepMeasures);
    }
  }
  return r;
}

// Appends `from` to `to`.
template <typename T>
void append(std::vector<T>& to, std::vector<T>&& from) {
  // The first slice hands over its buffer without copying; later ones are copied on at the end,
  // which keeps the grid order.
  if (to.empty()) {
    to = std::move(from);
  } else {
    to.insert(to.end(), from.begin(), from.end());
  }
}

}  // namespace

long Grid::triangleCount() const {
  // A reversed range counts as empty, not negative. The default grid gives 90 * 151 * 360 =
  // 4,892,400.
  const auto span = [](int from, int to) { return to < from ? 0L : long{to - from + 1}; };
  return span(latFrom, latTo) * span(decFrom, decTo) * span(lhaFrom, lhaTo);
}

void SettingResult::add(const TriangleMeasure& m, bool keep) {
  ++grid;
  if (!m.apAsIntended) ++apMismatches;
  if (!m.allFinite) ++nonFinite;
  if (m.judged == 0) ++horizon;
  if (m.judged < 0) ++below;
  // Guard maxima include the horizon, whose triangles are in no band, so this must run before the
  // early return below. One triangle can meet several guards and then counts in each.
  if (m.judged >= 0) {
    for (int g = 0; g < kGuardCount; ++g) {
      if (!(m.guards & guardFlag(g))) continue;
      GuardTally& t = guards[toSize(g)];
      t.maxHcError = std::max(t.maxHcError, m.hcError);
      t.maxZnError = std::max(t.maxZnError, m.znError);
      if (m.band >= 0) ++t.kept;
      if (m.judged == 0) ++t.horizon;
    }
  }
  for (int g = 0; g < kGuardCount; ++g) {
    if (m.guards & guardFlag(g)) ++guards[toSize(g)].grid;
  }
  // Also ahead of the return, so the kept measures include triangles outside the bands.
  if (keep) measures.push_back(m);
  // From here on only triangles in a band count.
  if (m.band < 0) return;
  ++kept;
  hcErrors[toSize(m.band)].push_back(m.hcError);
  CheckTally& c = check[toSize(m.band)];
  c.maxHcError = std::max(c.maxHcError, m.checkHcError);
  if (m.exact.azimuthDefined) {
    znErrors[toSize(m.band)].push_back(m.znError);
    c.maxZnError = std::max(c.maxZnError, m.checkZnError);
  } else {
    ++zenith;
  }
  worstHc.offer(m);
  if (m.exact.azimuthDefined) worstZn.offer(m);
}

// Must be called in grid order, because the error lists are appended. The interpolation flag is
// not taken over; runSweep sets it.
void SettingResult::absorb(SettingResult&& later) {
  grid += later.grid;
  kept += later.kept;
  horizon += later.horizon;
  below += later.below;
  zenith += later.zenith;
  apMismatches += later.apMismatches;
  nonFinite += later.nonFinite;
  for (int b = 0; b < kBandCount; ++b) {
    append(hcErrors[toSize(b)], std::move(later.hcErrors[toSize(b)]));
    append(znErrors[toSize(b)], std::move(later.znErrors[toSize(b)]));
    check[toSize(b)].maxHcError =
        std::max(check[toSize(b)].maxHcError, later.check[toSize(b)].maxHcError);
    check[toSize(b)].maxZnError =
        std::max(check[toSize(b)].maxZnError, later.check[toSize(b)].maxZnError);
  }
  for (int g = 0; g < kGuardCount; ++g) {
    GuardTally& t = guards[toSize(g)];
    const GuardTally& o = later.guards[toSize(g)];
    t.grid += o.grid;
    t.kept += o.kept;
    t.horizon += o.horizon;
    t.maxHcError = std::max(t.maxHcError, o.maxHcError);
    t.maxZnError = std::max(t.maxZnError, o.maxZnError);
  }
  worstHc.absorb(later.worstHc);
  worstZn.absorb(later.worstZn);
  append(measures, std::move(later.measures));
}

SweepResult runSweep(const Grid& grid, const SweepProgress& progress) {
  std::vector<Slice> slices;
  for (const bool interpolation : {false, true}) {
    for (int lat = grid.latFrom; lat <= grid.latTo; ++lat) slices.push_back({lat, interpolation});
  }
  // Sized before a thread starts and never resized, so each worker can write its own element
  // without a lock.
  std::vector<SettingResult> done(slices.size());
  std::atomic<std::size_t> next{0};
  std::mutex progressMutex;
  int finished = 0;
  const int total = static_cast<int>(slices.size());
  auto work = [&] {
    // The atomic increment gives each index to exactly one worker.
    for (std::size_t i = next++; i < slices.size(); i = next++) {
      done[i] = sweepSlice(grid, slices[i]);
      // Covers the count and the callback together, so the numbers reported rise one by one. A
      // slow callback holds up other workers that finish a slice.
      const std::lock_guard<std::mutex> lock(progressMutex);
      ++finished;
      if (progress) progress(finished, total);
    }
  };
  unsigned threads = grid.threads != 0 ? grid.threads : std::thread::hardware_concurrency();
  // hardware_concurrency may return 0, which becomes 1. The inner max keeps the upper bound at 1
  // for an empty grid, as clamp needs bounds in order.
  threads = std::clamp(threads, 1u, static_cast<unsigned>(std::max<std::size_t>(slices.size(), 1)));
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  SweepResult result;
  result.grid = grid;
  result.settings[0].interpolation = false;
  result.settings[1].interpolation = true;
  // Goes by slice index, not by order of finishing.
  for (std::size_t i = 0; i < slices.size(); ++i) {
    result.settings[slices[i].interpolation ? 1 : 0].absorb(std::move(done[i]));
  }
  return result;
}

}  // namespace tabrelix::accuracy

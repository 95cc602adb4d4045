#pragma once

#include <array>
#include <functional>
#include <vector>

#include "accuracy/altitude_bands.h"
#include "accuracy/grid_sight.h"
#include "accuracy/worst_list.h"

// The sweep over the grid of whole-degree triangles: every triangle reduced
// with interpolation off and on, its errors gathered by altitude band.
// Deterministic: the result does not depend on the number of threads.
namespace tabrelix::accuracy {

inline constexpr std::size_t kWorstCount = 10;

// The grid, inclusive ranges of whole degrees.
struct Grid {
  int latFrom = 0, latTo = 89;    // AP latitude, north
  int decFrom = -75, decTo = 75;  // declination, south negative
  int lhaFrom = 0, lhaTo = 359;   // LHA
  unsigned threads = 0;           // worker threads; 0 for one per core
  bool keepMeasures = false;      // keep every measure (for tests; costly on the full grid)

  long triangleCount() const;
};

// How the triangles that met one guard fared.
struct GuardTally {
  long grid = 0;          // triangles of the grid that met it, any altitude
  long kept = 0;          // of those, in the bands (exact altitude above 0)
  long horizon = 0;       // of those, with exact altitude 0
  double maxHcError = 0;  // over kept and horizon triangles, minutes of arc
  double maxZnError = 0;  // the same, degrees
};

// The check line against the exact values, worst in one band.
struct CheckTally {
  double maxHcError = 0;  // minutes of arc
  double maxZnError = 0;  // degrees
};

// Everything measured with one interpolation setting.
struct SettingResult {
  bool interpolation = false;
  long grid = 0;          // triangles reduced
  long kept = 0;          // exact altitude above 0: in the bands
  long horizon = 0;       // exact altitude 0 (judged), left out
  long below = 0;         // exact altitude below 0, left out
  long zenith = 0;        // kept with the body overhead: Zn has no value, left out of Zn
  long apMismatches = 0;  // reductions whose AP or LHA was not the triangle's
  long nonFinite = 0;     // reductions with a figure that is not a number
  std::array<std::vector<double>, kBandCount> hcErrors;  // minutes of arc, in grid order
  std::array<std::vector<double>, kBandCount> znErrors;  // degrees, Zn defined only
  std::array<GuardTally, kGuardCount> guards;
  std::array<CheckTally, kBandCount> check;
  WorstList worstHc{Ranking::byHc, kWorstCount};
  WorstList worstZn{Ranking::byZn, kWorstCount};
  std::vector<TriangleMeasure> measures;  // every triangle, only with Grid::keepMeasures

  // Adds one measure of this setting.
  void add(const TriangleMeasure& m, bool keep);
  // Appends a later slice of the grid.
  void absorb(SettingResult&& later);
};

struct SweepResult {
  Grid grid;
  std::array<SettingResult, 2> settings;  // interpolation off, on
};

// Called after each finished slice with the slices done and the total; calls
// are never concurrent. May be empty.
using SweepProgress = std::function<void(int done, int total)>;

// Reduces every triangle of the grid with both settings, on
// `grid.threads` threads, and gathers the errors in grid order (latitude,
// then declination, then LHA).
SweepResult runSweep(const Grid& grid, const SweepProgress& progress = {});

}  // namespace tabrelix::accuracy

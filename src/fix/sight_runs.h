#pragma once

#include <cstddef>
#include <vector>

#include "fix/sight_preparation.h"
#include "ship/dead_reckoning.h"

// Runs of sights: a navigator takes three to five sights of one body in a
// minute or two and wants the best of them, with the bad one found. Over a
// few minutes the body's altitude changes at the rate its motion and the
// ship's give, so Ho - Hc (Hc the body's exact altitude from the DR at each
// sight's own time) is the same for every good sight of the run: the line of
// that slope fitted through the run (the "slope" method) is their mean Ho -
// Hc, and a sight that departs from it by much is a blunder. The run then
// goes to the fix as one averaged sight at the run's mean time.
// Pure: no I/O, no state.
namespace tabrelix::fix {

// Consecutive sights (in log order) of one body and one limb, each at most
// runGapSec after the one before and all within runSpanSec, at least
// runLeastSights of them, make a run.
inline constexpr double runGapSec = 180;
inline constexpr double runSpanSec = 600;
inline constexpr std::size_t runLeastSights = 3;

// A sight further than this from the fit of the others is flagged and left
// out of the average: three times a good sextant's standard error of about
// 1' at sea (a fixed limit, since a run of three to five sights is too few
// to measure its own scatter by). The fit is made without the sight itself,
// so that a blunder does not pull it toward itself; with five sights a 4'
// blunder then stands 4' off, the others about 1'.
inline constexpr double runFlagArcmin = 3.0;

// One sight of a run and its place on the run's line.
struct RunSight {
  PreparedSight sight;
  double computedDeg = 0;      // Hc: the exact altitude from the DR at the sight's time
  double departureArcmin = 0;  // Ho - Hc less the run's fit (of the sights kept)
  bool flagged = false;        // beyond runFlagArcmin from the fit of the others: left out
};

struct SightRun {
  std::vector<RunSight> sights;  // in log order
  std::size_t kept = 0;          // the sights not flagged, averaged
  double rateArcminPerMin = 0;   // the computed rate of change of altitude at the mean time
  double offsetArcmin = 0;       // the fit: the mean Ho - Hc of the sights kept
  PreparedSight averaged;        // at the mean time of the sights kept; its line the first's
};

// The used sights with each run replaced by its averaged sight (in the place
// of the run's first), and the runs; `runOf[i]` is the run of the sight
// `sights[i]` gave, or none (runOf is empty when no run was found: a million
// sights of their own need no list of -1s).
struct RunsFound {
  std::vector<PreparedSight> sights;
  std::vector<SightRun> runs;
  std::vector<std::ptrdiff_t> runOf;  // -1 for a sight of its own
};

// Finds the runs among `used` (timed sights with no AP of their own), seen
// from the DR of `track`.
RunsFound averageRuns(std::vector<PreparedSight> used, const ship::Track& track);

}  // namespace tabrelix::fix

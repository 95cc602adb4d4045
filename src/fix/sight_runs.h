#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "fix/sight_preparation.h"
#include "ship/dead_reckoning.h"

// Runs of sights: a navigator takes three to five sights of one body in a
// minute or two and wants the best of them, with the bad one found. Over a
// few minutes the body's altitude changes at the rate its motion and the
// ship's give, so Ho - Hc (Hc the body's exact altitude at each sight's own
// time from where the ship was) is the same for every good sight of the run:
// the line of that slope fitted through the run (the "slope" method) is
// their mean Ho - Hc, and a sight that departs from it by much is a blunder.
// The run then goes to the fix as one averaged sight at the run's mean time.
// Ho - Hc stays the same only while the body's azimuth does: seen from a DR
// some miles off, it is the DR's error along the azimuth, which turns with
// it. So a run is fitted first from the DR, then again from the fix run back
// along the track (where the error is gone); and a run whose azimuth swings
// more than runSwingDeg (a body near the zenith turns through tens of
// degrees in minutes) is not averaged at all: its sights cross among
// themselves and fix on their own. Pure: no I/O, no state.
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

// A run whose body's azimuth turns more than this between its sights is not
// averaged: its lines (near the zenith, its circles) cut one another, and
// one averaged line would throw that cut away; a DR 25 NM off would also put
// up to 2' of the turn into Ho - Hc before the fix is known.
inline constexpr double runSwingDeg = 5.0;

// Where a run is seen from: the DR of the track, or a fix at `fixSec` run
// back along the track to each sight's time.
struct RunVantage {
  ship::Track track;
  std::optional<ship::GeoPoint> fix;
  almanac::UtcSeconds fixSec = 0;
  // Where the ship was at `timeSec`, seen so.
  ship::GeoPoint at(almanac::UtcSeconds timeSec) const;
};

// One sight of a run and its place on the run's line.
struct RunSight {
  PreparedSight sight;
  double computedDeg = 0;      // Hc: the exact altitude from the vantage at the sight's time
  double departureArcmin = 0;  // Ho - Hc less the run's fit (of the sights kept)
  bool flagged = false;        // beyond runFlagArcmin from the fit of the others: left out
};

// The sights of one run, each given whole with its place on the run's line
// (a RunSight): the sights themselves held in a list that the runs of a
// log share (fix/sight_list.h), so that a log of runs of sights holds each
// as the few figures it was prepared from; their fit held beside them.
class RunSights {
 public:
  struct Fit {
    double computedDeg = 0, departureArcmin = 0;
    bool flagged = false;
  };
  RunSights() = default;
  // The sights [first, first + count) of `store`.
  RunSights(std::shared_ptr<const SightList> store, std::size_t first, std::size_t count)
      : store_(std::move(store)), first_(first), fit_(count) {}

  std::size_t size() const { return fit_.size(); }
  bool empty() const { return fit_.empty(); }
  RunSight operator[](std::size_t m) const {
    const Fit& f = fit_[m];
    return {(*store_)[first_ + m], f.computedDeg, f.departureArcmin, f.flagged};
  }
  RunSight front() const { return (*this)[0]; }
  RunSight back() const { return (*this)[size() - 1]; }
  // The sight `m` alone, and single figures of it (SightList's).
  PreparedSight sight(std::size_t m) const { return (*store_)[first_ + m]; }
  const SightList& list() const { return *store_; }
  std::size_t at(std::size_t m) const { return first_ + m; }  // its place in list()
  Fit& fit(std::size_t m) { return fit_[m]; }
  const Fit& fit(std::size_t m) const { return fit_[m]; }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = RunSight;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RunSight;
    const_iterator() = default;
    const_iterator(const RunSights* run, std::size_t m) : run_(run), m_(m) {}
    RunSight operator*() const { return (*run_)[m_]; }
    const_iterator& operator++() {
      ++m_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++m_;
      return was;
    }
    bool operator==(const const_iterator& other) const { return m_ == other.m_; }

   private:
    const RunSights* run_ = nullptr;
    std::size_t m_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  std::shared_ptr<const SightList> store_;
  std::size_t first_ = 0;
  std::vector<Fit> fit_;
};

struct SightRun {
  RunSights sights;             // in log order
  std::size_t kept = 0;         // the sights not flagged, averaged
  double rateArcminPerMin = 0;  // the computed rate of change of altitude at the mean time
  double offsetArcmin = 0;      // the fit: the mean Ho - Hc of the sights kept
  double swingDeg = 0;          // how far the body's azimuth turns over the run
  bool fromFix = false;         // Hc from the fix run back (else from the DR)
  PreparedSight averaged;       // at the mean time of the sights kept; its line the first kept's
};

// The runs of a log, in blocks (a log of runs has a third as many runs as
// sights: they are never copied into room twice their size).
using SightRuns = std::deque<SightRun>;

// A run of sights that is not averaged, its azimuth swinging more than
// runSwingDeg: its sights go to the fix each on its own line.
struct SwingingRun {
  std::size_t firstSight = 0;  // its first sight in RunsFound::sights; the others follow
  std::size_t count = 0;
  double swingDeg = 0;
};

// The used sights with each run replaced by its averaged sight (in the place
// of the run's first), and the runs; `runOf[i]` is the run of the sight
// `sights[i]` gave, or none (runOf is empty when no run was found: a million
// sights of their own need no list of -1s).
struct RunsFound {
  SightList sights;
  SightRuns runs;
  std::vector<std::ptrdiff_t> runOf;  // -1 for a sight of its own
  std::vector<SwingingRun> swinging;
};

// Finds the runs among `used` (timed sights with no AP of their own), seen
// from `vantage` (the DR).
RunsFound averageRuns(SightList used, const RunVantage& vantage);

// Fits every run again seen from `vantage` (a fix), each averaged sight put
// back in its place in `sights` (runOf as averageRuns gave it); true when a
// flag changed or an averaged Ho moved by more than a hundredth of a minute.
bool refitRuns(SightRuns& runs, const std::vector<std::ptrdiff_t>& runOf, SightList& sights,
               const RunVantage& vantage);

}  // namespace tabrelix::fix

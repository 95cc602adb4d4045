#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "fix/least_squares_fix.h"

// The best sets of three, four or five bodies, ranked by the fix they would
// give: the 95 % error ellipse of the least-squares fix that `tabrelix fix`
// computes (fix/least_squares_fix), from the azimuths alone, each line with
// the same standard error. The smallest semi-major axis comes first; sets
// whose axes agree to the tenth of a mile shown go by their brightness, then
// by how little a common error of every line moves their fix.
//
// In the fix's model each line errs on its own: a body and another opposite
// it in azimuth give parallel lines and count as two looks along the same
// direction, no more. An error common to every line (dip, index error, the
// refraction of the day) is not in that ellipse; it moves the fix by the
// least squares of equal intercepts, which vanishes for bodies spread evenly
// round the horizon. The ranking takes that shift only to part sets whose
// ellipses and brightness agree.
// Pure: no I/O, no state.
namespace tabrelix::plan {

inline constexpr std::size_t largestSet = 5;

// A body offered for a set.
struct SetCandidate {
  double azimuthDeg = 0;
  double magnitude = 0;
};

struct RankedSet {
  std::array<std::size_t, largestSet> members{};  // indices into the candidates, ascending
  std::size_t size = 0;
  fix::ErrorEllipse ellipse;    // 95 %, NM
  double azimuthSpreadDeg = 0;  // 360° less the widest gap between the azimuths
  double meanMagnitude = 0;
  // How far the fix moves when every line is out by the same 1 NM (a wrong
  // dip, index error or refraction): 0 for bodies spread evenly round the
  // horizon, whose common error cancels.
  double commonErrorShiftNm = 0;
};

// The `keep` best sets of `size` (2 to 5) of `candidates`, best first; sets
// whose lines do not cross are left out. `sigmaNm` is a line's standard error.
std::vector<RankedSet> bestSets(std::span<const SetCandidate> candidates, std::size_t size,
                                std::size_t keep, double sigmaNm);

// True when `a` ranks before `b`: the smaller semi-major axis to 0.1 NM, then
// the brighter set, then the smaller common-error shift to 0.1 NM, then the
// smaller axis in full.
bool ranksBefore(const RankedSet& a, const RankedSet& b);

// 360° less the widest gap between consecutive azimuths (degrees).
double azimuthSpreadDeg(std::span<const double> azimuthsDeg);

}  // namespace tabrelix::plan

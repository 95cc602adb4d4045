#include "plan/sight_sets.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/angles.h"

namespace tabrelix::plan {

namespace {

// The set `members` worked as the fix would: its lines crossed by least
// squares from the azimuths (every intercept 1 NM, so that the crossing is
// the shift a common error gives), the ellipse from the same normal equations.
std::optional<RankedSet> rankedSet(std::span<const SetCandidate> candidates,
                                   const std::array<std::size_t, largestSet>& members,
                                   std::size_t size, double sigmaNm) {
  std::array<fix::SheetLine, largestSet> lines{};
  std::array<double, largestSet> azimuths{};
  RankedSet set;
  set.members = members;
  set.size = size;
  double magnitudes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const SetCandidate& c = candidates[members[i]];
    lines[i] = {c.azimuthDeg, 1.0};
    azimuths[i] = c.azimuthDeg;
    magnitudes += c.magnitude;
  }
  const fix::SheetFix fix = fix::solveLines(std::span(lines.data(), size));
  // Lines within about a degree of parallel give no fix worth the name.
  if (!fix.solved || fix.normal.determinant() < 1e-4) return std::nullopt;
  set.ellipse = fix::errorEllipse95(fix.normal, sigmaNm);
  set.commonErrorShiftNm = std::hypot(fix.northNm, fix.eastNm);
  set.azimuthSpreadDeg = azimuthSpreadDeg(std::span(azimuths.data(), size));
  set.meanMagnitude = magnitudes / static_cast<double>(size);
  return set;
}

}  // namespace

double azimuthSpreadDeg(std::span<const double> azimuthsDeg) {
  if (azimuthsDeg.size() < 2) return 0;
  std::vector<double> z(azimuthsDeg.begin(), azimuthsDeg.end());
  for (double& a : z) a = normalizedDeg(a);
  std::sort(z.begin(), z.end());
  double widestGap = 360.0 - (z.back() - z.front());
  for (std::size_t i = 1; i < z.size(); ++i) widestGap = std::max(widestGap, z[i] - z[i - 1]);
  return 360.0 - widestGap;
}

bool ranksBefore(const RankedSet& a, const RankedSet& b) {
  const double tenthsA = std::round(a.ellipse.semiMajorNm * 10);
  const double tenthsB = std::round(b.ellipse.semiMajorNm * 10);
  if (tenthsA != tenthsB) return tenthsA < tenthsB;
  if (a.meanMagnitude != b.meanMagnitude) return a.meanMagnitude < b.meanMagnitude;
  const double shiftA = std::round(a.commonErrorShiftNm * 10);
  const double shiftB = std::round(b.commonErrorShiftNm * 10);
  if (shiftA != shiftB) return shiftA < shiftB;
  return a.ellipse.semiMajorNm < b.ellipse.semiMajorNm;
}

std::vector<RankedSet> bestSets(std::span<const SetCandidate> candidates, std::size_t size,
                                std::size_t keep, double sigmaNm) {
  std::vector<RankedSet> best;
  const std::size_t n = candidates.size();
  if (size < 2 || size > largestSet || n < size || keep == 0) return best;
  std::array<std::size_t, largestSet> members{};
  for (std::size_t i = 0; i < size; ++i) members[i] = i;
  // Every combination of `size` of the n candidates, in lexicographic order.
  while (true) {
    if (const auto set = rankedSet(candidates, members, size, sigmaNm)) {
      if (best.size() < keep || ranksBefore(*set, best.back())) {
        best.insert(std::upper_bound(best.begin(), best.end(), *set, ranksBefore), *set);
        if (best.size() > keep) best.pop_back();
      }
    }
    std::size_t i = size;
    while (i > 0 && members[i - 1] == n - size + (i - 1)) --i;
    if (i == 0) break;
    ++members[i - 1];
    for (std::size_t j = i; j < size; ++j) members[j] = members[j - 1] + 1;
  }
  return best;
}

}  // namespace tabrelix::plan

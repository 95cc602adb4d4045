#include "daysights/deviation_card.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/angles.h"
#include "core/distributions.h"

namespace tabrelix::daysights {

namespace {

using Vector = std::array<double, 5>;
using Matrix = std::array<Vector, 5>;

// The five terms at a heading.
Vector termsAt(double headingDeg) {
  // At heading 090 the terms are 1, 1, 0, 0, -1, so the deviation there is A + B - E.
  const double t = toRadians(headingDeg);
  return {1.0, std::sin(t), std::cos(t), std::sin(2 * t), std::cos(2 * t)};
}

// The inverse of a symmetric matrix by Gauss-Jordan elimination with
// partial pivoting; empty when it is singular to working precision.
std::optional<Matrix> inverse(Matrix a) {
  Matrix inv{};
  for (int i = 0; i < 5; ++i) inv[i][i] = 1.0;
  double largest = 0;
  for (const Vector& row : a)
    for (double x : row) largest = std::max(largest, std::fabs(x));
  for (int c = 0; c < 5; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 5; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // The limit scales with the largest entry, which grows with the number of observations.
    // Written as a negated test, it also refuses a NaN or an all-zero matrix.
    if (!(std::fabs(a[pivot][c]) > 1e-9 * largest)) return std::nullopt;
    std::swap(a[c], a[pivot]);
    std::swap(inv[c], inv[pivot]);
    // Copied first, because the loop overwrites a[c][c] itself; the factor f below is copied for
    // the same reason.
    const double p = a[c][c];
    for (int k = 0; k < 5; ++k) {
      a[c][k] /= p;
      inv[c][k] /= p;
    }
    for (int r = 0; r < 5; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 5; ++k) {
        a[r][k] -= f * a[c][k];
        inv[r][k] -= f * inv[c][k];
      }
    }
  }
  return inv;
}

double dot(const Vector& a, const Vector& b) {
  double s = 0;
  for (int i = 0; i < 5; ++i) s += a[i] * b[i];
  return s;
}

Vector times(const Matrix& m, const Vector& v) {
  Vector r{};
  for (int i = 0; i < 5; ++i) r[i] = dot(m[i], v);
  return r;
}

// The stretches wider than a quadrant between successive heads swung.
std::vector<UnswungArc> unswungArcs(const std::vector<DeviationObservation>& observations,
                                    const std::vector<bool>& kept) {
  std::vector<double> heads;
  for (std::size_t i = 0; i < observations.size(); ++i)
    if (kept[i]) heads.push_back(normalizedDeg(observations[i].headingDeg));
  std::sort(heads.begin(), heads.end());
  std::vector<UnswungArc> arcs;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const double from = heads[i];
    const double to = i + 1 < heads.size() ? heads[i + 1] : heads.front() + 360.0;
    if (to - from > widestSwungGapDeg) arcs.push_back({from, normalizedDeg(to)});
  }
  return arcs;
}

// The card fitted to the observations `kept`; every observation's residual
// against it (those left out measured as a new bearing would be).
Result<DeviationCard> fitKept(const std::vector<DeviationObservation>& observations,
                              const std::vector<bool>& kept) {
  const std::size_t n = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true));
  if (n < 6)
    return Failure{"the card needs at least 6 observations (" + std::to_string(n) +
                   " given): five coefficients and one more for their standard errors"};
  Matrix normal{};
  Vector right{};
  for (std::size_t k = 0; k < observations.size(); ++k) {
    if (!kept[k]) continue;
    const Vector x = termsAt(observations[k].headingDeg);
    for (int i = 0; i < 5; ++i) {
      right[i] += x[i] * observations[k].deviationDeg;
      for (int j = 0; j < 5; ++j) normal[i][j] += x[i] * x[j];
    }
  }
  const auto unscaled = inverse(normal);
  if (!unscaled)
    return Failure{
        "the ship's heads are not spread enough to fit the card: swing her through "
        "every quadrant (at least 5 different headings, 8 or more a good card)"};
  DeviationCard card;
  card.coefficientsDeg = times(*unscaled, right);
  double squares = 0;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    FittedObservation f;
    f.observed = observations[k];
    f.fittedDeg = card.deviationAt(f.observed.headingDeg);
    f.residualDeg = f.observed.deviationDeg - f.fittedDeg;
    f.leftOut = !kept[k];
    if (kept[k]) squares += f.residualDeg * f.residualDeg;
    card.observations.push_back(f);
  }
  const double freedom = static_cast<double>(n) - 5.0;
  const double variance = squares / freedom;
  card.residualStandardErrorDeg = std::sqrt(variance);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) card.covarianceDeg2[i][j] = variance * (*unscaled)[i][j];
  for (int i = 0; i < 5; ++i) card.standardErrorsDeg[i] = std::sqrt(card.covarianceDeg2[i][i]);
  card.unswung = unswungArcs(observations, kept);
  // A bearing kept is measured against the scatter of the others (one
  // freedom fewer), one left out against the scatter of those kept: for
  // the same bearing in or out, the same figure against the same limit.
  card.standOutLimitSe = standOutLimit(observations.size(), freedom - 1.0);
  const double leftOutLimit = standOutLimit(observations.size(), freedom);
  // Each residual against the scatter of the others (the externally
  // studentized residual), so that one wild bearing cannot hide itself by
  // widening the scatter it is measured against. A bearing left out is
  // measured as a new one: the card's own uncertainty there added to the
  // scatter of a bearing.
  for (FittedObservation& f : card.observations) {
    const Vector x = termsAt(f.observed.headingDeg);
    const double leverage = dot(x, times(*unscaled, x));
    double spread = 0;
    if (f.leftOut) {
      spread = variance * (1.0 + leverage);
    } else {
      const double keep = 1.0 - leverage;
      if (freedom < 2 || keep <= 1e-12) continue;
      spread = (squares - f.residualDeg * f.residualDeg / keep) / (freedom - 1.0) * keep;
    }
    if (!(spread > 0)) continue;
    f.studentized = f.residualDeg / std::sqrt(spread);
    f.outlier = std::fabs(f.studentized) > (f.leftOut ? leftOutLimit : card.standOutLimitSe);
  }
  return card;
}

// The bearings in the order of their distance from a fit that a few wild
// bearings hardly move (least absolute deviations, by reweighted least
// squares), the nearest first: two wild bearings can pull a least-squares
// card so far toward themselves that neither stands out from it.
std::vector<std::size_t> nearestARobustFit(const std::vector<DeviationObservation>& observations) {
  const std::size_t n = observations.size();
  std::vector<double> weights(n, 1.0), residuals(n, 0.0);
  Vector last{};
  for (int round = 0; round < 60; ++round) {
    Matrix normal{};
    Vector right{};
    for (std::size_t k = 0; k < n; ++k) {
      const Vector x = termsAt(observations[k].headingDeg);
      for (int i = 0; i < 5; ++i) {
        right[i] += weights[k] * x[i] * observations[k].deviationDeg;
        for (int j = 0; j < 5; ++j) normal[i][j] += weights[k] * x[i] * x[j];
      }
    }
    const auto inv = inverse(normal);
    if (!inv) break;
    const Vector c = times(*inv, right);
    double moved = 0;
    for (int i = 0; i < 5; ++i) moved = std::max(moved, std::fabs(c[i] - last[i]));
    last = c;
    if (round > 0 && moved < 1e-7) break;
    for (std::size_t k = 0; k < n; ++k) {
      residuals[k] = observations[k].deviationDeg - dot(c, termsAt(observations[k].headingDeg));
      weights[k] = 1.0 / std::max(std::fabs(residuals[k]), 1e-4);
    }
  }
  std::vector<std::size_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(residuals[a]) < std::fabs(residuals[b]);
  });
  return order;
}

// The bearing kept that stands out most from the card, or none.
std::optional<std::size_t> worstKept(const DeviationCard& card) {
  std::optional<std::size_t> worst;
  for (std::size_t k = 0; k < card.observations.size(); ++k) {
    const FittedObservation& f = card.observations[k];
    if (f.leftOut || !f.outlier) continue;
    if (!worst || std::fabs(f.studentized) > std::fabs(card.observations[*worst].studentized))
      worst = k;
  }
  return worst;
}

// A card whose bearings kept hold together and stand clear of every one
// left out, and which those are.
struct Settled {
  std::vector<bool> kept;
  DeviationCard card;
};

// From the bearings `kept` and their `card`: every bearing left out that
// does not stand out from the card taken back, else the worst kept one left
// out while it does (and a card can still be fitted). A bearing's figure is
// the same in or out, so none goes back and forth alone; the steps are
// bounded all the same, so that a log of many wild bearings costs a few
// dozen fits, not one for each.
Settled settled(const std::vector<DeviationObservation>& observations, std::vector<bool> kept,
                DeviationCard card) {
  const std::size_t steps = 2 * std::min<std::size_t>(observations.size(), 50) + 10;
  for (std::size_t step = 0; step < steps; ++step) {
    bool back = false;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const FittedObservation& f = card.observations[k];
      if (f.leftOut && !f.outlier) back = kept[k] = true;
    }
    if (back) {
      card = *fitKept(observations, kept);
      continue;
    }
    const auto worst = worstKept(card);
    if (!worst) break;
    // Many standing out at once (a log of many wild bearings): all of them
    // out together, those that do not stand out from the card of the rest
    // coming back at the next step.
    std::vector<bool> fewer = kept;
    std::size_t standing = 0;
    for (const FittedObservation& f : card.observations) standing += !f.leftOut && f.outlier;
    for (std::size_t k = 0; k < kept.size(); ++k)
      if (standing > 8 ? !card.observations[k].leftOut && card.observations[k].outlier
                       : k == *worst)
        fewer[k] = false;
    Result<DeviationCard> without = fitKept(observations, fewer);
    if (!without) break;  // too few would be left: they stay, flagged
    kept = std::move(fewer);
    card = std::move(without.value());
  }
  return {std::move(kept), std::move(card)};
}

// The sum of the squared residuals of the bearings a card was fitted to.
double sumOfSquares(const DeviationCard& card) {
  double squares = 0;
  for (const FittedObservation& f : card.observations)
    if (!f.leftOut) squares += f.residualDeg * f.residualDeg;
  return squares;
}

// The card of the bearings that do not stand out, the others left out.
Result<DeviationCard> cardLeavingOutStandouts(const std::vector<DeviationObservation>& observations,
                                              const DeviationCard& all) {
  const std::size_t n = observations.size();
  const std::vector<bool> everyOne(n, true);
  // From every bearing, the wild ones out one at a time: a swing of good
  // bearings loses one only as often as standOutChance says.
  const Settled backward = settled(observations, everyOne, all);
  // From the bearings nearest a robust fit, a quarter of them left out to
  // begin with, so that two wild bearings cannot hide each other.
  std::vector<bool> start(n, true);
  const std::vector<std::size_t> order = nearestARobustFit(observations);
  for (std::size_t i = n - n / 4; i < n; ++i) start[order[i]] = false;
  const Result<DeviationCard> fromStart = fitKept(observations, start);
  if (!fromStart) return backward.card;
  const Settled robust = settled(observations, start, *fromStart);
  // The robust search's card where it leaves out fewer (the search from
  // every bearing lost good ones to the wild), or where the bearings it
  // leaves out more stand out together from its card further than chance
  // gives among so many groups of bearings (the search from a quarter left
  // out can also lose a good pair that only stand out from a card fitted
  // without either).
  std::vector<bool> withMore = robust.kept;
  std::size_t more = 0;
  for (std::size_t k = 0; k < n; ++k)
    if (backward.kept[k] && !robust.kept[k]) {
      withMore[k] = true;
      ++more;
    }
  if (more == 0) return robust.card;
  const Result<DeviationCard> joined = fitKept(observations, withMore);
  const double squaresWithout = sumOfSquares(robust.card);
  const double freedom =
      static_cast<double>(std::count(robust.kept.begin(), robust.kept.end(), true)) - 5.0;
  const double m = static_cast<double>(more);
  const double f = (sumOfSquares(*joined) - squaresWithout) / m / (squaresWithout / freedom);
  const double groups =
      std::exp(std::lgamma(double(n) + 1) - std::lgamma(m + 1) - std::lgamma(double(n) - m + 1));
  if (fisherTail(f, m, freedom) < standOutChance / groups) return robust.card;
  return withMore == backward.kept ? backward.card : *joined;
}

}  // namespace

double standOutLimit(std::size_t bearings, double freedom) {
  if (!(freedom >= 1.0) || bearings == 0) return std::numeric_limits<double>::infinity();
  return studentCriticalValue(standOutChance / static_cast<double>(bearings), freedom);
}

double DeviationCard::deviationAt(double headingDeg) const {
  return dot(coefficientsDeg, termsAt(headingDeg));
}

double DeviationCard::standardErrorAt(double headingDeg) const {
  const Vector x = termsAt(headingDeg);
  return std::sqrt(std::max(0.0, dot(x, times(covarianceDeg2, x))));
}

bool DeviationCard::swungAt(double headingDeg) const {
  const double h = normalizedDeg(headingDeg);
  for (const UnswungArc& arc : unswung) {
    const double past = normalizedDeg(h - arc.fromDeg);
    if (past > 0 && past < normalizedDeg(arc.toDeg - arc.fromDeg)) return false;
  }
  return true;
}

int DeviationCard::leftOutCount() const {
  return static_cast<int>(std::count_if(observations.begin(), observations.end(),
                                        [](const FittedObservation& f) { return f.leftOut; }));
}

Result<DeviationCard> fitDeviationCard(const std::vector<DeviationObservation>& observations,
                                       CardFit fit) {
  Result<DeviationCard> all = fitKept(observations, std::vector<bool>(observations.size(), true));
  if (!all) return all;
  Result<DeviationCard> card = cardLeavingOutStandouts(observations, *all);
  if (fit == CardFit::leaveOutStandouts) return card;
  // Every bearing kept in the card, those the search leaves out still
  // marked as standing out: in a card fitted with them two wild bearings
  // can hide each other.
  for (std::size_t k = 0; k < all->observations.size(); ++k)
    all->observations[k].outlier = all->observations[k].outlier || card->observations[k].leftOut;
  return all;
}

}  // namespace tabrelix::daysights

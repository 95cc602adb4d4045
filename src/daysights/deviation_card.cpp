/*
 * Fits the five coefficients by solving the normal equations, then measures each observation
 * against the fit. The inverse of the normal matrix is kept because it serves three times: for the
 * coefficients, their standard errors and each point's leverage.
 */
#include "daysights/deviation_card.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/angles.h"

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

}  // namespace

double DeviationCard::deviationAt(double headingDeg) const {
  return dot(coefficientsDeg, termsAt(headingDeg));
}

Result<DeviationCard> fitDeviationCard(const std::vector<DeviationObservation>& observations) {
  const std::size_t n = observations.size();
  if (n < 6)
    return Failure{"the card needs at least 6 observations (" + std::to_string(n) +
                   " given): five coefficients and one more for their standard errors"};
  Matrix normal{};
  Vector right{};
  for (const DeviationObservation& o : observations) {
    const Vector x = termsAt(o.headingDeg);
    for (int i = 0; i < 5; ++i) {
      right[i] += x[i] * o.deviationDeg;
      for (int j = 0; j < 5; ++j) normal[i][j] += x[i] * x[j];
    }
  }
  const auto covariance = inverse(normal);
  if (!covariance)
    return Failure{
        "the ship's heads are not spread enough to fit the card: swing her through "
        "every quadrant (at least 5 different headings, 8 or more a good card)"};
  DeviationCard card;
  card.coefficientsDeg = times(*covariance, right);
  double squares = 0;
  for (const DeviationObservation& o : observations) {
    FittedObservation f;
    f.observed = o;
    f.fittedDeg = card.deviationAt(o.headingDeg);
    f.residualDeg = o.deviationDeg - f.fittedDeg;
    squares += f.residualDeg * f.residualDeg;
    card.observations.push_back(f);
  }
  // At least 1, thanks to the check for six observations, so the division below is sound.
  const double freedom = static_cast<double>(n) - 5.0;
  const double variance = squares / freedom;
  card.residualStandardErrorDeg = std::sqrt(variance);
  for (int i = 0; i < 5; ++i) card.standardErrorsDeg[i] = std::sqrt(variance * (*covariance)[i][i]);
  // Each residual against the scatter of the others (the externally
  // studentized residual), so that one wild bearing cannot hide itself by
  // widening the scatter it is measured against.
  for (FittedObservation& f : card.observations) {
    const Vector x = termsAt(f.observed.headingDeg);
    // Leverage is the share of a point's own weight in its fitted value; what remains scales the
    // variance of its residual.
    const double leverage = dot(x, times(*covariance, x));
    const double keep = 1.0 - leverage;
    // With six observations freedom is 1 and the others' scatter would divide by zero, so flags
    // need seven or more. Skipped points keep studentized 0 and outlier false.
    if (freedom < 2 || keep <= 1e-12) continue;
    // Eight headings 45° apart give each point a leverage of 5/8, so keep is 0.375. With squares 3
    // and a residual of 1°, the others' variance is (3 - 2.667) / 2 = 0.167 and the studentized
    // residual 1 / √0.0625 = 4, an outlier.
    const double othersVariance =
        (squares - f.residualDeg * f.residualDeg / keep) / (freedom - 1.0);
    if (!(othersVariance > 0)) continue;
    f.studentized = f.residualDeg / std::sqrt(othersVariance * keep);
    f.outlier = std::fabs(f.studentized) > outlierStandardErrors;
  }
  return card;
}

}  // namespace tabrelix::daysights

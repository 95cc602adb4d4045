#pragma once

#include <array>
#include <vector>

#include "core/result.h"

// The deviation card: the deviations observed on a swing of the ship's head
// fitted by least squares to the classical five coefficients,
//   deviation(θ) = A + B sin θ + C cos θ + D sin 2θ + E cos 2θ,
// θ the compass heading. A is the constant part (a misaligned lubber line),
// B and C the semicircular (the ship's permanent and induced fore-and-aft
// and athwartships magnetism), D and E the quadrantal (soft iron).
// Degrees, E positive. Pure.
// Source: the analysis of deviation in the Admiralty Manual of Navigation
// and Bowditch's American Practical Navigator (the five coefficients).
namespace tabrelix::daysights {

struct DeviationObservation {
  double headingDeg = 0;    // compass heading θ
  double deviationDeg = 0;  // observed, E positive
};

// A residual this many standard errors off (the observation's own left out
// of the scatter it is measured against) marks an observation as standing out.
inline constexpr double outlierStandardErrors = 3.0;

struct FittedObservation {
  DeviationObservation observed;
  double fittedDeg = 0;
  double residualDeg = 0;  // observed − fitted
  double studentized = 0;  // the residual over its standard error, the point's own left out
  bool outlier = false;    // |studentized| beyond outlierStandardErrors
};

struct DeviationCard {
  std::array<double, 5> coefficientsDeg{};      // A, B, C, D, E
  std::array<double, 5> standardErrorsDeg{};    // of each
  double residualStandardErrorDeg = 0;          // of one observation
  std::vector<FittedObservation> observations;  // in the order given
  // The card's deviation at compass heading `headingDeg`.
  double deviationAt(double headingDeg) const;
};

// The card fitted to `observations`: at least 6 (one more than the
// coefficients, for a standard error), on headings spread enough to tell
// the five terms apart. A failure says which is missing.
Result<DeviationCard> fitDeviationCard(const std::vector<DeviationObservation>& observations);

}  // namespace tabrelix::daysights

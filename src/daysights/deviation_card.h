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

// The chance that a swing of good bearings has one standing out by chance
// alone: a bearing stands out when its residual, in standard errors of the
// others (the observation's own left out of the scatter it is measured
// against), is more than the largest of so many bearings reaches once in
// twenty swings.
inline constexpr double standOutChance = 0.05;

// That limit, in standard errors, among `bearings` bearings whose scatter
// is measured with `freedom` degrees of freedom; unbounded with none.
double standOutLimit(std::size_t bearings, double freedom);

// The widest stretch of heads a card bridges between two heads swung: a
// quadrant. Across a wider gap the five terms are not held by any bearing
// and the card there is a guess.
inline constexpr double widestSwungGapDeg = 90.0;

struct FittedObservation {
  DeviationObservation observed;
  double fittedDeg = 0;
  double residualDeg = 0;  // observed − fitted
  double studentized = 0;  // the residual over its standard error, the point's own left out
  bool outlier = false;    // |studentized| beyond the card's standOutLimitSe
  bool leftOut = false;    // stands out, and is left out of the card's fit
};

// Heads from `fromDeg` to `toDeg` (clockwise, both ends swung) with no
// bearing between them: more than widestSwungGapDeg apart.
struct UnswungArc {
  double fromDeg = 0, toDeg = 0;
};

// Whether a card's fit leaves out the bearings that stand out (refitted
// until no further one does) or keeps every bearing.
enum class CardFit { leaveOutStandouts, keepAll };

struct DeviationCard {
  std::array<double, 5> coefficientsDeg{};                // A, B, C, D, E
  std::array<double, 5> standardErrorsDeg{};              // of each
  std::array<std::array<double, 5>, 5> covarianceDeg2{};  // of the five, degrees squared
  double residualStandardErrorDeg = 0;                    // of one observation
  double standOutLimitSe = 0;                             // standOutLimit for this swing
  std::vector<FittedObservation> observations;            // in the order given
  std::vector<UnswungArc> unswung;  // the stretches of heads the swing left out
  // The card's deviation at compass heading `headingDeg`.
  double deviationAt(double headingDeg) const;
  // The standard error of that deviation, from the coefficients' covariance.
  double standardErrorAt(double headingDeg) const;
  // Whether `headingDeg` lies within the heads swung (not inside an unswung arc).
  bool swungAt(double headingDeg) const;
  // How many bearings were left out of the fit.
  int leftOutCount() const;
};

// The card fitted to `observations`: at least 6 (one more than the
// coefficients, for a standard error), on headings spread enough to tell
// the five terms apart. A failure says which is missing. With
// CardFit::leaveOutStandouts the bearings that stand out are left out: the
// card is fitted to the others, until no bearing kept stands out from the
// card of the others and every bearing left out stands out from the card
// (never so many that no card could be fitted).
Result<DeviationCard> fitDeviationCard(const std::vector<DeviationObservation>& observations,
                                       CardFit fit = CardFit::leaveOutStandouts);

}  // namespace tabrelix::daysights

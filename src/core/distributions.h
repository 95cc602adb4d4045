#pragma once

// Student's t and Fisher's F distributions, for telling residuals that
// stand out from the scatter a few observations give by chance. Pure.
namespace tabrelix {

// The chance that |T| exceeds `t` for T of Student's distribution with
// `freedom` degrees of freedom (freedom > 0).
double studentTwoSidedTail(double t, double freedom);

// The t beyond which |T| lies with chance `tail` (0 < tail < 1): the
// two-sided critical value.
double studentCriticalValue(double tail, double freedom);

// The chance that F exceeds `f` for F of Fisher's distribution with
// `numerator` and `denominator` degrees of freedom (both > 0).
double fisherTail(double f, double numerator, double denominator);

}  // namespace tabrelix

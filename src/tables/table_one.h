#pragma once

// Table I and Table I-A of H.O. 208: for a latitude L and a meridian angle t,
// the quantities b, A, C and Z' of one table row, and the page angle that an
// entered meridian angle is listed under. Pure functions, no state.
namespace tabrelix {

// The quantities of one Table I row, unrounded (rounding is the display's).
struct TableIEntry {
  double lat = 0;      // degrees: the row latitude, 0 used as 1e-9 and 90 as 89.999999999
  double b = 0;        // degrees: pole to the foot of the perpendicular, 0 to 90
  double auxSide = 0;  // radians: the perpendicular a, 1e-12 where it would be 0
  double logA = 0;     // table units: 100000 x log10(sec a), 0 to about 175814.5
  double logC = 0;     // table units: 1000 x log10(csc a), about 0.07 to 12516.3
  double zPrime = 0;   // degrees: zenith angle between meridian and perpendicular, 1 to 90
};

// The entered meridian angle t (degrees, any value) folded into 0..90 by its
// absolute value: T, 180 - T, T - 180 or 360 - T for T below 90, 180, 270
// and up to 360 inclusive. Above 360 the previous folded angle is kept, so a
// page repeats the one before (0 before any).
double foldMeridianAngle(double t, double previousFolded);

// The whole-degree page of a folded angle (0..90): truncated toward zero,
// with 90 itself listed on page 89. Result 0 to 89.
double pageMeridianAngle(double folded);

// One row: latitude in whole degrees 0 to 90, page angle 0 to 89 degrees.
TableIEntry computeTableIEntry(double latitude, double pageAngle);

}  // namespace tabrelix

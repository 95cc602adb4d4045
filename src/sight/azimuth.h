#pragma once

#include "sight/reduction.h"

// The azimuth by Table II: D at table precision, C+D with the 10,000
// correction, Z" from it, Z from Z' and Z", and the true azimuth Zn.
// Pure: no I/O, no state.
namespace tabrelix::sight {

// C+D as the form shows it.
struct CPlusD {
  double value = 0;        // table units of 0.001
  bool corrected = false;  // a sum above 10,000 had 10,000 taken off
};

// logC + logD, less 10,000 when the sum is strictly above 10,000.
CPlusD formCPlusD(double logC, double logD);

// Z" in degrees, to 0.1 degree, from a C+D as shown (0.001 units): the angle
// whose log tangent, plus 10 when negative, is C+D / 1000. A C+D above 5000
// stands for a negative log tangent (its complement is read); 5000 itself
// does not.
double zSecondForCPlusD(double cPlusD);

// Rows 15 to 21 of the work form: D, C+D, Z", Z and Zn from the steps
// before (see reduceSight, which calls this).
AzimuthValues reduceAzimuth(const AssumedPosition& p, const TableIValues& t, const DPlusBValues& d,
                            const AltitudeValues& h);

}  // namespace tabrelix::sight

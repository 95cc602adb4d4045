#pragma once

#include "sight/sight_angles.h"

// The reduction of one sight by Tables I and II, worked at table precision
// as a navigator works it from the printed pages: the assumed position, the
// Table I quantities, d+b, the altitude Hc and (see azimuth.h) the azimuth.
// Pure: no I/O, no state.
namespace tabrelix::sight {

// The working values of one reduction, one record per step in the order the
// steps run; each step reads the records before it and returns its own.
// Angles are decimal degrees; the logarithms are whole table units (A and B
// of 0.00001, C and D of 0.001 of a common logarithm). Names are letters.

// Step 1: the assumed position and the hour angles.
struct AssumedPosition {
  double lhaDr = 0;           // LHA at the DR longitude, 0 to 360
  double apLat = 0;           // whole degrees, S negative
  char apLatName = 'N';       // the declination's name when apLat is 0
  double apLon = 0;           // W negative; the DR longitude moved to make the LHA whole
  double lha = 0;             // LHA at the AP, whole degrees, 0 to 360
  double meridianAngle = 0;   // t as shown, 0 to 90 (folded to 180 - t from 90)
  char meridianName = 'W';    // side of t: E when the LHA is above 180
  char meridianMarker = 'N';  // S when t was 90 or more and was folded
  double lhaWork = 0;         // lha, or 0.01' for an LHA of exactly 0
  double tableLat = 0;        // abs(apLat)
  double tableT = 0;          // lhaWork folded into one quadrant
  double absDec = 0;
};

// Step 2: Table I at the AP, at table precision.
struct TableIValues {
  double auxSide = 0;  // the auxiliary side a, degrees
  double logA = 0;
  double logC = 0;
  double bAngle = 0;  // b, never rounded, never negative
  char bName = 'N';   // name of b and of Z'
  double zPrime = 0;  // Z', to 0.1 degree
};

// Step 3: d+b and the Table II entry.
struct DPlusBValues {
  double dPlusBShown = 0;  // before rounding
  double dPlusB = 0;       // rounded, 0 and 90 replaced by near values; 0 to 180
  char dPlusBName = 'N';
  double entryAngle = 0;  // Table II entry: dPlusB, or 180 - dPlusB above 90
};

// Step 4: B and Hc.
struct AltitudeValues {
  double logB = 0;
  double hc = 0;  // rounded to table precision, signed
  char hcSign = '+';
};

// Step 5: the azimuth by Table II (azimuth.h).
struct AzimuthValues {
  double logD = 0;               // with 10000 added to a negative value
  double cPlusD = 0;             // after the 10,000 correction: the value shown
  bool cPlusDCorrected = false;  // 10,000 was taken off
  double zSecond = 0;            // Z", to 0.1 degree
  char zSecondName = 'N';
  char zPrimeSign = ' ';   // '-' before a Z' named S
  char zSecondSign = ' ';  // '-' before a Z" named S
  double zAngle = 0;       // azimuth angle Z, to 0.1 degree
  char zName = 'N';
  char zSide = 'W';
  double zn = 0;  // true azimuth, 0 to 360
};

struct ReductionValues {
  bool interpolated = false;  // d+b and Hc to tenths of a minute (else whole minutes)
  AssumedPosition position;
  TableIValues tableI;
  DPlusBValues entry;
  AltitudeValues altitude;
  AzimuthValues azimuth;
};

// An hour angle (degrees) brought into the circle by one turn at most:
// above 360 less 360, then below 0 plus 360; 360 itself stays.
double wrapHourAngle(double degrees);

// The AP latitude: the nearest whole degree, halves going north
// (30.5 gives 31, -30.5 gives -30).
double assumedLatitude(double latValue);

// An LHA (degrees) folded into the first quadrant, the t of Table I: h,
// 180 - h, h - 180 or 360 - h. An hour angle still beyond one turn (a GHA or
// longitude typed as several turns) is first brought into the circle.
double quadrantAngle(double lhaWork);

// The whole reduction of one sight: assumed position, Table I, d+b, Hc, and
// the azimuth (C, D, Z", Z, Zn). Names as in SightNames ('N'/'S' for the
// latitude and declination). Every figure is finite for finite angles.
ReductionValues reduceSight(const SightAngles& angles, const SightNames& names, bool interpolation);

}  // namespace tabrelix::sight

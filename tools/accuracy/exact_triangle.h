#pragma once

// The navigational triangle solved exactly, in double precision, as the
// standard against which the table method is measured. Pure: no I/O.
namespace tabrelix::accuracy {

struct ExactSolution {
  double altitude = 0;          // degrees, -90 to 90
  double azimuth = 0;           // true azimuth Zn, degrees, 0 to below 360
  bool azimuthDefined = false;  // false with the body exactly overhead
};

// Altitude and true azimuth of a body of declination `dec` at local hour
// angle `lha`, seen from latitude `lat` (all degrees; north and west hour
// angles positive, south negative). With the horizontal components
//   north = cos L sin d - sin L cos d cos LHA,  east = -cos d sin LHA,
//   up    = sin L sin d + cos L cos d cos LHA,
// altitude = atan2(up, hypot(north, east)) and Zn = atan2(east, north),
// both by std::atan2, which stays accurate at the zenith and on the horizon
// where an arcsine form loses digits. A horizontal part below 1e-12 (only
// with the body overhead) leaves the azimuth undefined (reported as 0).
ExactSolution solveExactly(double lat, double dec, double lha);

// The same altitude by the arcsine form, asin(up), the textbook formula; used
// to cross-check solveExactly away from the zenith.
double altitudeByArcsine(double lat, double dec, double lha);

// |a - b| for two azimuths in degrees, across the 0/360 join: 0 to 180.
double azimuthDifference(double a, double b);

}  // namespace tabrelix::accuracy

#pragma once

#include <string>

#include "accuracy/exact_triangle.h"
#include "sight/sight_inputs.h"

// One whole-degree triangle of the grid, entered as a sight on the work form,
// reduced by the program's own code and compared with the exact solution.
// Pure: no I/O.
namespace tabrelix::accuracy {

// AP latitude (whole degrees north), declination (whole degrees, south
// negative) and LHA (whole degrees, 0 to 359).
struct GridTriangle {
  int lat = 0;
  int dec = 0;
  int lha = 0;
};

// The cases in which the reduction replaces a value that has no finite table
// entry (bit flags of TriangleMeasure::guards).
enum Guard : unsigned {
  kGuardLhaZero = 1u << 0,         // LHA 0: t taken as 0.01'
  kGuardEquatorTNinety = 1u << 1,  // AP latitude 0 with t 90: cos L sin t of 1 held below 1
  kGuardDPlusBZero = 1u << 2,      // d+b rounded to 0: taken as 0.1'
  kGuardDPlusBNinety = 1u << 3,    // d+b rounded to 90: taken as 89 59.9'
  kGuardArcZero = 1u << 4,         // LHA 180: arc a of 0 taken as 1e-10 degree
  kGuardAltitudeFloor = 1u << 5,   // A+B of 0: cosecant of 1 taken as 1.0000000001
};
inline constexpr int kGuardCount = 6;

// The flag of guard number i (0 to kGuardCount - 1), its short name for CSV,
// and what the reduction does there, in words.
unsigned guardFlag(int i);
std::string guardKey(int i);
std::string guardDescription(int i);

struct TriangleMeasure {
  GridTriangle triangle;
  bool interpolation = false;
  ExactSolution exact;
  double judged = 0;   // exact altitude as the bands judge it (altitude_bands.h)
  int band = -1;       // altitude band, -1 when the exact altitude is 0 or below
  double tableHc = 0;  // the work form's Hc, degrees
  double tableZn = 0;  // the work form's Zn, degrees
  double checkHc = 0;  // the form's own check line (Verify:), degrees
  double checkZn = 0;
  double hcError = 0;       // |tableHc - exact altitude|, minutes of arc
  double znError = 0;       // |tableZn - exact Zn| across 0/360, degrees (0 if undefined)
  double checkHcError = 0;  // the same for the check line
  double checkZnError = 0;
  unsigned guards = 0;        // Guard flags met by this reduction
  bool apAsIntended = false;  // the reduction's AP and LHA are the triangle's
  bool allFinite = false;     // every figure of the reduction and check is a number
};

// The work form's fourteen entries for a triangle: DR latitude the whole
// latitude named N, DR longitude 0 E, declination with its name (0 named N),
// Ho 0 (it plays no part in Hc or Zn), GHA equal to the LHA.
SightInputs gridSightInputs(const GridTriangle& t);

// Reduces the triangle's sight as the work form does and measures it.
TriangleMeasure measureTriangle(const GridTriangle& t, bool interpolation);

}  // namespace tabrelix::accuracy

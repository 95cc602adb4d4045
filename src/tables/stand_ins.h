#pragma once

#include "core/angles.h"

// Every stand-in of the table method, written once: a value that replaces an
// argument (or a result) at a point where a formula leaves its domain, such
// as the cotangent of a latitude of 0 or the cosecant of an arc of 0. The
// table pages and the sight reduction use different stand-ins for the same
// points on purpose (the reduction works from whole-degree entries and
// rounded sums), so each set is named after its user. Angles in degrees
// unless the name says otherwise.
namespace tabrelix::standins {

// --- Table I and I-A pages ---
// Latitude 0: cot L is infinite; the row is computed at 1e-9 degree.
inline constexpr double kPageEquatorLatDeg = 1e-9;
// Latitude 90: tan L is infinite; the row is computed at 89.999999999.
inline constexpr double kPagePoleLatDeg = 89.999999999;
// An arc a of 0 (page 0): csc a is infinite; a is taken as 1e-12 radian.
inline constexpr double kPageZeroAuxSideDeg = toDegrees(1e-12);

// --- Table II pages ---
// The rows for 0 and 90 degrees, where csc or cot is infinite.
inline constexpr double kPageZeroRowDeg = 0.00166;
inline constexpr double kPageNinetyRowDeg = 89.99834;

// --- The sight reduction ---
// An AP latitude of 0 in the Table I formulas (the form still shows 0).
inline constexpr double kReductionEquatorLatDeg = 0.0000001;
// No stand-in at the pole: tan 90 degrees is finite in binary arithmetic.
inline constexpr double kReductionPoleLatDeg = 90;
// An arc a of exactly 0 (LHA 180): csc a is infinite.
inline constexpr double kReductionZeroAuxSideDeg = 0.0000000001;
// An LHA of exactly 0: t taken as 0.01', so that Z' and the azimuth keep a side.
inline constexpr double kLhaZeroDeg = 0.00016666666666666666;
// A d+b rounded to 0 (and a Table II entry of 0): 0.1'.
inline constexpr double kDPlusBZeroDeg = 0.0016666666666666668;
// A d+b rounded to 90: 89 59.9', where cot d+b would be 0 and D infinite.
inline constexpr double kDPlusBNinetyDeg = 89.99833333333333;

// --- Shared by both ---
// cos L sin t of exactly 1 (latitude 0 with t 90, or a latitude typed past
// the pole) is held inside the arcsine's domain, at +-kSineLimit.
inline constexpr double kSineLimit = 0.9999999999;
// A cosecant of 1 or less (an A+B sum of 0 or below): the inverse cosecant
// would take the root of zero; 1.0000000001 gives 89.99919 degrees.
inline constexpr double kLeastCosecant = 1.0000000001;

// --- The direct check and the LOP EP ---
// The check's sine of Hc and cosine of Z, held inside arcsin and arccos.
inline constexpr double kCheckSineLimit = 0.9999999999;
// The EP's cosine of the zenith distance, held inside arccos.
inline constexpr double kEpCosineLimit = 0.999999999999;

}  // namespace tabrelix::standins

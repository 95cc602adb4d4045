#pragma once

#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"

// The drill's answer as its key file holds it, and a student's fix graded
// against it. The key is text for a teacher ('#' lines) round one line a
// program reads, "truth,TIME,LAT,LON" (decimal degrees, N and E positive).
// Pure: no I/O.
namespace tabrelix::drill {

struct KeyTruth {
  almanac::UtcSeconds fixTimeSec = 0;
  ship::GeoPoint position;
};

// The key's line of the truth, with its line end.
std::string truthLine(const KeyTruth& truth);

// The truth of a key's text: its one "truth," line, every other line a
// comment or blank; the failure names the line at fault and what was
// expected.
Result<KeyTruth> readKeyTruth(std::string_view keyText);

// How far and which way a fix lies from the truth, and whether that is
// within the pass mark.
struct Grade {
  double distanceNm = 0;  // the great-circle distance
  double bearingDeg = 0;  // from the truth toward the fix, 0 to 360
  bool passed = false;    // within `passNm` (the mark itself passes)
};

// The fix `fix` graded against `truth` with the pass mark `passNm`.
Grade gradeFix(const ship::GeoPoint& truth, const ship::GeoPoint& fix, double passNm);

}  // namespace tabrelix::drill

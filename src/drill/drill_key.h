#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"

// The drill's answer as its key file holds it, and a student's fix graded
// against it. The key is text for a teacher ('#' lines) round the lines a
// program reads (decimal degrees, N and E positive):
//   truth,TIME,LAT,LON            the true position at the fix time (once)
//   run,COURSE,SPEED              the course and speed made good (once)
//   sight,N,BODY,TIME,HO,GHA,DEC  each sight's right Ho, GHA and Dec, N from 1
// Pure: no I/O.
namespace tabrelix::drill {

// One sight as the key knows it: what the right working comes to.
struct KeySight {
  std::string body;  // the almanac's name
  almanac::UtcSeconds timeSec = 0;
  double hoDeg = 0;
  double ghaDeg = 0;  // 0 to 360
  double decDeg = 0;  // N positive
};

struct KeyTruth {
  almanac::UtcSeconds fixTimeSec = 0;
  ship::GeoPoint position;
  // The run that carries a line to the fix time: a key without it grades a
  // fix, not lines.
  std::optional<double> courseDeg, speedKn;
  std::vector<KeySight> sights;  // in the sheet's order
};

// The key's lines a program reads, each with its line end.
std::string keyLines(const KeyTruth& key);

// The key of a key's text; the failure names the line at fault and what
// was expected.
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

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "fix/log_faults.h"
#include "ship/dead_reckoning.h"

// The compass observation log: bearings of bodies taken by compass on a
// swing of the ship's head, written as the sight log is (CSV, '#' comments,
// "name,value" settings before the header, names in any case):
//
//   dr_lat,41 20.0 N
//   dr_lon,65 30.0 W
//   dr_time,2026-06-21 08:00
//   course_deg,090
//   speed_kn,6
//   variation_deg,14.5 W
//   body,time_utc,compass_deg,head_deg
//   Sun,2026-06-21 09:10:05,112.5,000
//
// compass_deg is the body's bearing by compass, head_deg the ship's head by
// the same compass; a row may carry its own variation_deg. The variation is
// named E or W, or signed (E positive). A note (or notes) column holds the
// navigator's remark beside a bearing ("swung slowly"), quoted when it has
// commas or line breaks in it: a row is a record as the sight log reads it,
// and its line the one it starts on. Pure: no I/O, no state.
namespace tabrelix::daysights {

struct CompassObservation {
  int line = 0;
  std::string body;  // as written
  almanac::UtcSeconds timeSec = 0;
  double compassBearingDeg = 0;
  double headingDeg = 0;               // the ship's head by compass
  std::optional<double> variationDeg;  // the row's, or the setting's; E positive
  std::string note;                    // the remark as written, its line breaks kept
};

struct CompassLog {
  ship::Track track;  // from the DR settings (the DR's time the first row's when not given)
  std::vector<CompassObservation> observations;
  std::vector<fix::LogFault> faults;  // usable only when empty; at most fix::kFaultsKept
  std::size_t faultsNotKept = 0;
};

// Reads a whole compass log; every fault with its line and column.
CompassLog readCompassLog(std::string_view text);

// A variation as written: "14.5 W", "3 E", "-14.5" (E positive), within 180°.
Result<double> readVariation(std::string_view text);

}  // namespace tabrelix::daysights

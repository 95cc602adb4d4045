#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/result.h"
#include "ship/dead_reckoning.h"

// gpsd's JSON reports, one a line, read for the DR they can give: the TPV
// (time, position, velocity) of a device with a fix. Every other report
// (VERSION, DEVICES, WATCH, SKY, ...) is passed over. A line from outside:
// anything at all may come, and only a well-formed JSON object is read.
// Pure: no I/O, no state.
namespace tabrelix::nmea {

// What a TPV says, each field as given (none when absent).
struct GpsdTpv {
  std::optional<double> mode;    // 0 unknown, 1 no fix, 2 2D, 3 3D
  std::optional<double> status;  // 1 normal, 2 DGPS, ..., 5 dead reckoning, 7 time only, ...
  std::optional<std::string> time;
  std::optional<double> lat, lon;  // degrees, N and E positive
  std::optional<double> track;     // degrees true
  std::optional<double> speed;     // metres a second
  std::string device;              // where gpsd read it, for the messages
};

// One line of gpsd's JSON: a TPV, none for a report of another class, or
// the fault of a line that is no JSON object with a class.
Result<std::optional<GpsdTpv>> readGpsdReport(std::string_view line);

// The DR a TPV gives: where the ship was, when, and its course and speed
// when the TPV has them.
struct GpsdDr {
  ship::GeoPoint at;
  almanac::UtcSeconds timeSec = 0;
  std::optional<double> courseDeg;
  std::optional<double> speedKn;
};

// The DR of a TPV, or why it is refused: no fix (mode 0 or 1, or no
// position), a position gpsd itself has by dead reckoning (status 5: it may
// well be this program's own feed read back), a time-only or simulated
// one, a time that cannot be read, a figure out of its range.
Result<GpsdDr> drOfTpv(const GpsdTpv& tpv);

}  // namespace tabrelix::nmea

#pragma once

#include <optional>
#include <string>

#include "almanac/time.h"
#include "cli/fix/fix_run.h"

// The fix for a chart plotter, as GPX 1.1: the fix (or the point of a single
// line nearest the DR) and the DR at the fix's time and at its logged time
// as waypoints, each named with its time so that the marks of one run do
// not take the place of another's; each line of position as a track of two
// points (a passive line, not a route to steer), named with its body, time,
// Zn and intercept; the 95 % ellipse as a closed track.
namespace tabrelix::cli::fix {

// `createdSec`, when given, is the file's time of making (the metadata's
// time); the fix's own time is its waypoint's.
std::string fixGpx(const FixRun& run, std::optional<almanac::UtcSeconds> createdSec = std::nullopt);

}  // namespace tabrelix::cli::fix

#pragma once

#include <string>

#include "cli/fix/fix_run.h"

// The fix for a chart plotter, as GPX 1.1: the fix (or the point of a single
// line nearest the DR) and the DR as waypoints, each line of position as a
// route of two points.
namespace tabrelix::cli::fix {

std::string fixGpx(const FixRun& run);

}  // namespace tabrelix::cli::fix

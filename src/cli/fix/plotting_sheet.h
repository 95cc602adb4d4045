#pragma once

#include "cli/fix/fix_run.h"
#include "draw/drawing.h"

// The plotting sheet of a fix, described once for the drawing wrapper: north
// up, a grid of latitude and longitude with a scale in NM, the DR, each AP
// with its azimuth and intercept, each line of position labelled with its
// body, and the fix with its 95 % ellipse.
namespace tabrelix::cli::fix {

draw::Drawing plottingSheet(const FixRun& run);

}  // namespace tabrelix::cli::fix

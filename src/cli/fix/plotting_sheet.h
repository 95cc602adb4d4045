#pragma once

#include "cli/fix/fix_run.h"
#include "cli/fix/sheet_frame.h"
#include "draw/drawing.h"

// The plotting sheet of a fix, described once for the drawing wrapper: north
// up, a grid of latitude and longitude with a scale in NM, the DR, each AP
// with its azimuth and intercept, each line of position labelled with its
// body, and the fix with its 95 % ellipse. Every AP and every line is
// named (an AP by its cross or by a dotted leader back to it, a line along
// it or by its number in the table beside the sheet), and nothing is drawn
// through the DR or fix symbols.
namespace tabrelix::cli::fix {

draw::Drawing plottingSheet(const FixRun& run);

// The centre and scale that hold every point of the plot: the fix (or the
// DR at its time when there is none) at the centre, the DR, the APs and the
// ellipse inside, and the DR at its logged time when it is not far off.
SheetFrame sheetFrameFor(const FixRun& run);

}  // namespace tabrelix::cli::fix

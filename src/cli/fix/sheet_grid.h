#pragma once

#include <vector>

#include "cli/fix/sheet_frame.h"
#include "cli/fix/sheet_labels.h"
#include "draw/drawing.h"

// What a plotting sheet shows before anything is plotted on it: the grid of
// latitude and longitude, the minute ticks round its border, and the
// compass rose round its centre.
namespace tabrelix::cli::fix {

// The grid lines, each drawn as the curve it is in the sheet's frame, onto
// `page` (faint, in sheetGridColour); their labels, beside the border, added
// to `labels`.
void drawGrid(draw::Page& page, std::vector<LabelRequest>& labels, const SheetFrame& frame);

// Ticks inward from the border where each division of latitude meets the
// left and right sides and each division of longitude the top and foot:
// whole minutes at the scale of a sheet a few tens of miles across, longer
// at every fifth and at the grid's lines.
void drawBorderTicks(draw::Page& page, const SheetFrame& frame);

// The compass rose round the sheet's centre, true north up: a ring with a
// tick at every degree, longer at every fifth and tenth; its labels of the
// tens added to `labels`.
void drawCompassRose(draw::Page& page, std::vector<LabelRequest>& labels);

// The ring's radius, points.
inline constexpr double compassRoseRadiusPt = 0.43 * sheetSizePt;

}  // namespace tabrelix::cli::fix

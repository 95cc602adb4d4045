#pragma once

#include "draw/drawing.h"

// A drawing set on a sheet of paper: its pages made the paper's size, its
// shapes scaled down (never up) to fit it and centred on it, so that what
// was laid out on one page size prints on A4 or Letter unchanged but for
// its scale. Pure geometry.
namespace tabrelix::draw {

// The paper turned on its side: its longer edge across.
PaperSize landscape(const PaperSize& paper);

// `drawing` on paper of `paper`'s size: every point, radius, size of type,
// pen and dash scaled by the one factor that fits it, and moved to the
// paper's middle. A drawing already of that size is returned as it is.
Drawing fittedToPaper(Drawing drawing, const PaperSize& paper);

}  // namespace tabrelix::draw

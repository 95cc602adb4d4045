#pragma once

// One page of a drawing written as SVG text of our own: shapes as SVG's
// own elements, each text as a <text> in the embedded font's family (so
// that it can be searched, selected and read aloud), its advance held to
// the font's so that it takes the same room in any viewer, and the
// drawing's title as the document's <title>.
#include <string>

#include "draw/cairo/cairo_renderer.h"
#include "draw/drawing.h"

namespace tabrelix::draw {

// The page `pageIndex` of `drawing` (checked beforehand) as an SVG
// document, in points.
std::string svgDocument(const Drawing& drawing, std::size_t pageIndex,
                        const renderer::TextMetrics& metrics);

}  // namespace tabrelix::draw

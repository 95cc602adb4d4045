#pragma once

// Paints the shapes of one page on a Cairo context whose user units are
// points from the page's top-left corner.
#include <cairo.h>

#include <string_view>

#include "draw/cairo/mono_font.h"
#include "draw/drawing.h"

namespace tabrelix::draw {

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF, nothing cut short): all that Cairo
// takes as text.
bool isUtf8(std::string_view s);

// Paints the white ground and then every shape of the page in order; leaves
// the context's state as it found it. pageNumber (from 1) names the page in
// errors. Throws DrawError for a non-finite number, a negative size, text
// that is not UTF-8, or a context in error.
void paintPage(cairo_t* cr, const Page& page, const MonoFont& font, double widthPt, double heightPt,
               std::size_t pageNumber);

}  // namespace tabrelix::draw

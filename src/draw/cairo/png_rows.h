#pragma once

// The zlib stream (RFC 1950) of a PNG's rows, made straight from the
// drawing library's pixels in one pass that reads each pixel about once.
// A plotting sheet or a sky chart is white paper with thin lines and text:
// nearly every pixel repeats the one above it or the one before it. So the
// only matches sought are those two, each extended as far as it holds, and
// the literals and matches are coded in blocks of 65,536, each with Huffman
// codes made for it (RFC 1951). The stream is a tenth to a fifth larger
// than zlib's fastest level gives, and costs about a third of it: zlib's
// general search, and the sliding of its window, cost more than painting
// the sheet.
#include <string>

#include "draw/cairo/png_writer.h"

namespace tabrelix::draw {

// The rows as PNG holds them, each a filter byte 0 (none) and the pixels'
// red, green and blue, deflated. Throws std::bad_alloc.
std::string deflatedRows(const OpaquePixels& pixels);

}  // namespace tabrelix::draw

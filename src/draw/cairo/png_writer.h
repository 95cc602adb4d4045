#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The one door to libpng: a picture of opaque pixels written as PNG bytes,
// with its resolution, at a compression that costs a fraction of drawing it
// (the drawing library's own PNG writer tries every row filter at zlib's
// default level, which took more time than drawing a sheet).
namespace tabrelix::draw {

// Opaque pixels as the drawing library keeps them: rows of 32-bit words
// 0xXXRRGGBB (the top byte unused), `strideBytes` apart.
struct OpaquePixels {
  const unsigned char* data = nullptr;
  int width = 0, height = 0;
  int strideBytes = 0;
};

// The PNG of `pixels` (8-bit RGB), its pHYs chunk saying `dotsPerInch`;
// nothing when libpng fails (out of memory).
std::optional<std::string> pngOf(const OpaquePixels& pixels, double dotsPerInch);

}  // namespace tabrelix::draw

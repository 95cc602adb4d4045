#pragma once

#include <optional>
#include <string>

// The PNG writer: a picture of opaque pixels as PNG bytes with its
// resolution, compressed at a cost that is a small share of drawing it
// (draw/cairo/run_deflate.h; the drawing library's own PNG writer tried
// every row filter at zlib's default level, and zlib's fastest level still
// cost more than the drawing).
namespace tabrelix::draw {

// Opaque pixels as the drawing library keeps them: rows of 32-bit words
// 0xXXRRGGBB (the top byte unused), `strideBytes` apart.
struct OpaquePixels {
  const unsigned char* data = nullptr;
  int width = 0, height = 0;
  int strideBytes = 0;
};

// The PNG of `pixels` (8-bit RGB, rows unfiltered), its pHYs chunk saying
// `dotsPerInch`; nothing when the memory for it cannot be had.
std::optional<std::string> pngOf(const OpaquePixels& pixels, double dotsPerInch);

}  // namespace tabrelix::draw

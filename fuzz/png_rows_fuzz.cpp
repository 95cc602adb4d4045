// Fuzz target: the PNG writer's own deflate of a picture's rows, inflated
// again by zlib, which shares no code with it. Checked on every input:
//   - the stream is a whole zlib stream that zlib accepts, checksum and all;
//   - it inflates to exactly the rows the picture holds: a filter byte 0 and
//     each pixel's red, green and blue, the unused top byte left out.
// The input chooses the size (up to 700 x 200, so that a picture spans
// several of the writer's blocks) and the pixels: either raw words repeated
// from the input, or a few colours chosen two bits at a time, as a sheet's
// white paper and thin lines are.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/cairo/png_rows.h"
#include "invariant.h"

namespace {

using tabrelix::fuzz::fail;

std::vector<std::uint32_t> pixelsFrom(const std::uint8_t* data, std::size_t size, int width,
                                      int height, bool fewColours) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height, 0xFFFFFFu);
  if (size == 0) return words;
  std::uint32_t palette[4] = {0xFFFFFFu, 0x000000u, 0xC0C0C0u, 0x2040A0u};
  std::size_t at = 0;
  const auto next = [&] {
    const std::uint8_t b = data[at];
    at = (at + 1) % size;
    return b;
  };
  if (fewColours) {
    for (std::uint32_t& c : palette) c = (next() << 16 | next() << 8 | next()) & 0xFFFFFFu;
    for (std::size_t i = 0; i < words.size(); i += 4) {
      const std::uint8_t choice = next();
      for (std::size_t k = 0; k < 4 && i + k < words.size(); ++k)
        words[i + k] = palette[(choice >> (2 * k)) & 3] | 0xAB000000u;
    }
  } else {
    for (std::uint32_t& w : words)
      w = static_cast<std::uint32_t>(next()) << 24 | next() << 16 | next() << 8 | next();
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int width = 1 + (data[0] | data[1] << 8) % 700;
  const int height = 1 + data[2] % 200;
  const bool fewColours = data[3] & 1;
  const std::vector<std::uint32_t> words =
      pixelsFrom(data + 4, size - 4, width, height, fewColours);
  const tabrelix::draw::OpaquePixels pixels{reinterpret_cast<const unsigned char*>(words.data()),
                                            width, height, 4 * width};
  const std::string stream = tabrelix::draw::deflatedRows(pixels);

  const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(width);
  std::string expected;
  expected.reserve(rowBytes * height);
  for (int y = 0; y < height; ++y) {
    expected += '\0';
    for (int x = 0; x < width; ++x) {
      const std::uint32_t w = words[static_cast<std::size_t>(y) * width + x];
      expected += static_cast<char>((w >> 16) & 0xFF);
      expected += static_cast<char>((w >> 8) & 0xFF);
      expected += static_cast<char>(w & 0xFF);
    }
  }
  std::string inflated(expected.size() + 1, '\0');
  uLongf inflatedSize = static_cast<uLongf>(inflated.size());
  const int status =
      uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                 reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
  if (status != Z_OK) fail("zlib refused the stream");
  inflated.resize(inflatedSize);
  if (inflated != expected) fail("the stream inflates to other rows than the picture's");
  return 0;
}

// The PNG writer's own compression, read back by libpng (through the drawing
// library's reader), which shares no code with it: every picture, whatever
// its pixels, decodes to the pixels it was made from.
#include "draw/cairo/png_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "draw/decoded_png.h"

namespace tabrelix::draw {
namespace {

// A picture as the drawing library keeps one, the unused top byte of each
// pixel set to noise (the writer must ignore it).
struct Picture {
  int width, height;
  std::vector<std::uint32_t> words;
  Picture(int w, int h) : width(w), height(h), words(static_cast<std::size_t>(w) * h) {}
  std::uint32_t& at(int x, int y) { return words[static_cast<std::size_t>(y) * width + x]; }
  OpaquePixels pixels() const {
    return {reinterpret_cast<const unsigned char*>(words.data()), width, height, 4 * width};
  }
};

Picture made(int width, int height, std::uint32_t (*colour)(int x, int y, std::mt19937&)) {
  Picture p(width, height);
  std::mt19937 noise(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.at(x, y) = (colour(x, y, noise) & 0xFFFFFF) | (static_cast<std::uint32_t>(noise()) << 24);
  return p;
}

TEST(PngWriter, EveryPictureDecodesToItsOwnPixels) {
  struct Case {
    const char* what;
    int width, height;
    std::uint32_t (*colour)(int, int, std::mt19937&);
  };
  const Case cases[] = {
      {"white paper", 300, 40, [](int, int, std::mt19937&) { return 0xFFFFFFu; }},
      {"one pixel", 1, 1, [](int, int, std::mt19937&) { return 0x123456u; }},
      {"a column", 1, 50, [](int, int y, std::mt19937&) { return y % 3 ? 0u : 0xFF00FFu; }},
      {"noise", 97, 61, [](int, int, std::mt19937& n) { return static_cast<std::uint32_t>(n()); }},
      {"grey noise, bytes alike",  // a pixel's three bytes repeat one another
       64, 64,
       [](int, int, std::mt19937& n) {
         return static_cast<std::uint32_t>(n() & 0xFFu) * 0x010101u;
       }},
      {"a grid with runs longer than a match", 1000, 30,
       [](int x, int y, std::mt19937&) {
         return x % 250 == 0 || y % 7 == 0 ? 0xC0C0C0u : 0xFFFFFFu;
       }},
      {"rows alike but one pixel", 400, 20,
       [](int x, int y, std::mt19937&) { return x == 3 * y ? 0xFF0000u : 0x00FF00u; }},
      {"sparse specks", 500, 50,
       [](int, int, std::mt19937& n) { return n() % 97 == 0 ? 0x204080u : 0xFFFFFFu; }},
      {"noise over several blocks", 160, 160,
       [](int, int, std::mt19937& n) { return static_cast<std::uint32_t>(n()); }},
      {"bytes each half as common as the one before (codes held to 15 bits)", 200, 200,
       [](int, int, std::mt19937& n) {
         std::uint32_t word = 0;
         for (int channel = 0; channel < 3; ++channel)
           word = word << 8 | static_cast<std::uint32_t>(std::countr_zero(n() | 0x80000000u));
         return word;
       }},
      {"rows too long for the row above to be in reach", 11000, 3,
       [](int x, int, std::mt19937&) { return x % 5 == 0 ? 0u : 0xFFFFFFu; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Picture picture = made(c.width, c.height, c.colour);
    const std::optional<std::string> png = pngOf(picture.pixels(), 96);
    ASSERT_TRUE(png.has_value());
    const Decoded decoded(*png);
    ASSERT_EQ(cairo_surface_status(decoded.image.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(decoded.width(), c.width);
    ASSERT_EQ(decoded.height(), c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        wrong += decoded.rgb(x, y) !=
                 (picture.words[static_cast<std::size_t>(y) * c.width + x] & 0xFFFFFF);
    EXPECT_EQ(wrong, 0);
  }
}

// White paper with a few lines, as a sheet is, is held in far fewer bytes
// than its pixels; noise in hardly more than its own.
TEST(PngWriter, PaperWithLinesIsSmallAndNoiseIsBounded) {
  const Picture sheet = made(800, 600, [](int x, int y, std::mt19937&) {
    return x % 40 == 0 || y % 40 == 0 || x == y ? 0x808080u : 0xFFFFFFu;
  });
  EXPECT_LT(pngOf(sheet.pixels(), 96)->size(), 800u * 600 * 3 / 50);
  const Picture noise =
      made(200, 200, [](int, int, std::mt19937& n) { return static_cast<std::uint32_t>(n()); });
  EXPECT_LT(pngOf(noise.pixels(), 96)->size(), 200u * 200 * 3 * 101 / 100);
}

}  // namespace
}  // namespace tabrelix::draw

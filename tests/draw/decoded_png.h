#pragma once

// A PNG decoded by the drawing library's own reader (libpng and zlib, which
// share no code with our writer), for the tests to look at its pixels.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace tabrelix::draw {

// The PNG decoded: its size in pixels and the colour of a few of them.
struct Decoded {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image{nullptr,
                                                                           &cairo_surface_destroy};
  explicit Decoded(const std::string& png) {
    struct Reader {
      const std::string& bytes;
      std::size_t at = 0;
    } reader{png};
    image.reset(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
          std::copy_n(r->bytes.data() + r->at, length, data);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader));
    cairo_surface_flush(image.get());
  }
  int width() const { return cairo_image_surface_get_width(image.get()); }
  int height() const { return cairo_image_surface_get_height(image.get()); }
  // The pixel's red, green and blue, 0xRRGGBB.
  std::uint32_t rgb(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(image.get()) + y * cairo_image_surface_get_stride(image.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // True when the pixel is closer to black than to white.
  bool dark(int x, int y) const {
    const std::uint32_t p = rgb(x, y);
    return (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 128;
  }
};

}  // namespace tabrelix::draw

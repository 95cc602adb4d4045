#include "draw/cairo/png_writer.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace tabrelix::draw {

namespace {

// zlib's fastest level with the one row filter that suits drawn lines and
// text on white: a sheet's PNG then takes a few per cent of its drawing,
// and is a little larger than at the default level.
constexpr int kCompressionLevel = 1;
constexpr int kRowFilter = PNG_FILTER_NONE;

// libpng's output callback: the bytes appended to the std::string behind
// the write pointer; a failure to hold them is libpng's error (a longjmp
// back to the writer, which then has no C++ object to unwind).
void appendBytes(png_structp png, png_bytep bytes, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  try {
    out->append(reinterpret_cast<const char*>(bytes), length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void noFlush(png_structp) {}

// libpng's messages are not shown: a failure is reported by the caller.
void quietError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void quietWarning(png_structp, png_const_charp) {}

// Writes `pixels` through `png`, `row` holding one converted row; false on
// libpng's error. Holds no C++ object, so that libpng's longjmp skips none.
bool writeRows(png_structp png, png_infop info, const OpaquePixels& pixels, png_bytep row,
               png_uint_32 perMetre) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width),
               static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilter);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* words = pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.strideBytes;
    for (int x = 0; x < pixels.width; ++x) {
      std::uint32_t word = 0;
      std::memcpy(&word, words + 4 * x, 4);
      row[3 * x] = static_cast<png_byte>(word >> 16);
      row[3 * x + 1] = static_cast<png_byte>(word >> 8);
      row[3 * x + 2] = static_cast<png_byte>(word);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::string> pngOf(const OpaquePixels& pixels, double dotsPerInch) {
  std::string out;
  std::vector<png_byte> row(static_cast<std::size_t>(pixels.width) * 3);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &quietError, &quietWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &out, &appendBytes, &noFlush);
    const auto perMetre = static_cast<png_uint_32>(std::lround(dotsPerInch / 0.0254));
    written = writeRows(png, info, pixels, row.data(), perMetre);
  }
  png_destroy_write_struct(&png, &info);
  if (!written) return std::nullopt;
  return out;
}

}  // namespace tabrelix::draw

// A PNG (ISO/IEC 15948) of four chunks written here: IHDR, pHYs, the
// picture's zlib stream in IDAT chunks, IEND; each chunk's CRC by zlib.
#include "draw/cairo/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string_view>

#include "draw/cairo/png_rows.h"

namespace tabrelix::draw {

namespace {

constexpr std::size_t kLargestIdat = std::size_t{1} << 20;  // a chunk's bytes, well below 2^31

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void appendChunk(std::string& out, const char (&type)[5], std::string_view data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  appendBigEndian(
      out, static_cast<std::uint32_t>(crc32_z(crc32(0, nullptr, 0), checked, 4 + data.size())));
}

std::string bigEndianBytes(std::initializer_list<std::uint32_t> words) {
  std::string out;
  for (std::uint32_t w : words) appendBigEndian(out, w);
  return out;
}

}  // namespace

std::optional<std::string> pngOf(const OpaquePixels& pixels, double dotsPerInch) {
  try {
    const std::string stream = deflatedRows(pixels);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out.reserve(stream.size() + 128);
    std::string header = bigEndianBytes(
        {static_cast<std::uint32_t>(pixels.width), static_cast<std::uint32_t>(pixels.height)});
    header += std::string_view("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no interlace
    appendChunk(out, "IHDR", header);
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
    appendChunk(out, "pHYs", bigEndianBytes({perMetre, perMetre}) + '\x01');  // per metre
    for (std::size_t at = 0; at < stream.size(); at += kLargestIdat) {
      appendChunk(out, "IDAT", std::string_view(stream).substr(at, kLargestIdat));
    }
    appendChunk(out, "IEND", {});
    return out;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace tabrelix::draw

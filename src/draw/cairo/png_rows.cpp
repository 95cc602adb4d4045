#include "draw/cairo/png_rows.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tabrelix::draw {

namespace {

constexpr std::size_t kPixelBytes = 3;
constexpr std::size_t kMaxMatchPixels = 86;  // 258 bytes, deflate's longest match
constexpr std::size_t kWindow = 32768;       // deflate's farthest distance
constexpr std::uint32_t kAdlerBase = 65521;

// Bits written from the least significant end, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(std::uint32_t bits, int count) {
    pending_ |= std::uint64_t{bits} << count_;
    count_ += count;
    if (count_ >= 32) {
      const char four[4] = {static_cast<char>(pending_), static_cast<char>(pending_ >> 8),
                            static_cast<char>(pending_ >> 16), static_cast<char>(pending_ >> 24)};
      out_.append(four, 4);
      pending_ >>= 32;
      count_ -= 32;
    }
  }
  // The last bits, the final byte filled with zeros.
  void finish() {
    for (; count_ > 0; count_ -= 8, pending_ >>= 8) out_.push_back(static_cast<char>(pending_));
    count_ = 0;
  }

 private:
  std::string& out_;
  std::uint64_t pending_ = 0;
  int count_ = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, int length) {
  std::uint32_t r = 0;
  for (int i = 0; i < length; ++i, code >>= 1) r = (r << 1) | (code & 1);
  return r;
}

// A code as written: its bits (the first one lowest) and how many.
struct Code {
  std::uint32_t bits = 0;
  int count = 0;
};

// The fixed literal/length code of a symbol 0..287 (RFC 1951, 3.2.6).
constexpr Code fixedCode(int symbol) {
  if (symbol < 144) return {reversed(static_cast<std::uint32_t>(0x30 + symbol), 8), 8};
  if (symbol < 256) return {reversed(static_cast<std::uint32_t>(0x190 + symbol - 144), 9), 9};
  if (symbol < 280) return {reversed(static_cast<std::uint32_t>(symbol - 256), 7), 7};
  return {reversed(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8), 8};
}

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Every literal's code, and the code of a match of each whole number of
// pixels with its extra bits after it.
struct Tables {
  std::array<Code, 256> literal{};
  std::array<Code, kMaxMatchPixels + 1> pixelsLength{};
  Code end = fixedCode(256);
  constexpr Tables() {
    for (int b = 0; b < 256; ++b) literal[static_cast<std::size_t>(b)] = fixedCode(b);
    for (std::size_t pixels = 1; pixels <= kMaxMatchPixels; ++pixels) {
      const int length = static_cast<int>(pixels * kPixelBytes);
      int symbol = 0;
      while (symbol < 28 && kLengthBase[static_cast<std::size_t>(symbol) + 1] <= length) ++symbol;
      const auto s = static_cast<std::size_t>(symbol);
      const Code code = fixedCode(257 + symbol);
      pixelsLength[pixels] = {code.bits | static_cast<std::uint32_t>(length - kLengthBase[s])
                                              << code.count,
                              code.count + kLengthExtra[s]};
    }
  }
};
constexpr Tables kTables;

// A distance's fixed code (five bits) with its extra bits after it.
Code distanceCode(std::size_t distance) {
  std::size_t symbol = 0;
  while (symbol < 29 && static_cast<std::size_t>(kDistanceBase[symbol + 1]) <= distance) ++symbol;
  return {reversed(static_cast<std::uint32_t>(symbol), 5) |
              static_cast<std::uint32_t>(distance - static_cast<std::size_t>(kDistanceBase[symbol]))
                  << 5,
          5 + kDistanceExtra[symbol]};
}

std::uint32_t wordAt(const unsigned char* row, std::size_t x) {
  std::uint32_t word;
  std::memcpy(&word, row + 4 * x, 4);
  return word & 0xFFFFFF;
}

// How many of the `limit` pixels from `a` on have the colour of those
// from `b` on (the unused top byte aside), two pixels at a time.
std::size_t samePixels(const unsigned char* a, const unsigned char* b, std::size_t limit) {
  constexpr std::uint64_t kColours = 0x00FFFFFF00FFFFFF;
  std::size_t n = 0;
  for (; n + 2 <= limit; n += 2) {
    std::uint64_t p, q;
    std::memcpy(&p, a + 4 * n, 8);
    std::memcpy(&q, b + 4 * n, 8);
    const std::uint64_t differ = (p ^ q) & kColours;
    if (differ != 0) return n + ((differ & 0xFFFFFFFF) == 0 ? 1 : 0);
  }
  if (n < limit && wordAt(a, n) == wordAt(b, n)) ++n;
  return n;
}

// How many of the `limit` pixels from `a` on are of the colour `colour`.
std::size_t repeatedPixels(const unsigned char* a, std::uint32_t colour, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && wordAt(a, n) == colour) ++n;
  return n;
}

// The zlib checksum (RFC 1950, 8.2), a row at a time. Over the row's bytes
// (the filter byte 0, then red, green and blue of each pixel), the sums it
// needs are Σ byte and Σ (n − i) · byte_i, where i counts the row's n bytes
// from 0; pixel x's red is byte 1 + 3x, so both come from four sums over
// the pixels, in one plain loop the compiler may vectorize.
class Adler32 {
 public:
  void addRow(const unsigned char* row, std::size_t width) {
    std::uint64_t reds = 0, greens = 0, blues = 0, weighted = 0;  // weighted: Σ x · (r + g + b)
    // In blocks of a fixed count, each summed in small integers, so that
    // the compiler may vectorize the block.
    constexpr std::size_t kBlock = 16;
    std::size_t x = 0;
    for (; x + kBlock <= width; x += kBlock) {
      std::uint32_t r = 0, g = 0, b = 0, w = 0;  // w: Σ i · (r + g + b), below 2^32
      for (std::size_t i = 0; i < kBlock; ++i) {
        std::uint32_t word;
        std::memcpy(&word, row + 4 * (x + i), 4);
        const std::uint32_t red = (word >> 16) & 0xFF, green = (word >> 8) & 0xFF,
                            blue = word & 0xFF;
        r += red;
        g += green;
        b += blue;
        w += static_cast<std::uint32_t>(i) * (red + green + blue);
      }
      reds += r;
      greens += g;
      blues += b;
      weighted += w + x * (r + g + b);
    }
    for (; x < width; ++x) {
      const std::uint32_t word = wordAt(row, x);
      const std::uint32_t r = word >> 16, g = (word >> 8) & 0xFF, b = word & 0xFF;
      reds += r;
      greens += g;
      blues += b;
      weighted += x * (r + g + b);
    }
    const std::uint64_t n = 1 + kPixelBytes * width, sum = reds + greens + blues;
    // Σ (n − i) · byte_i = (n − 1) Σ(r+g+b) − 3 Σ x(r+g+b) − Σ g − 2 Σ b, never negative.
    s2_ = (s2_ + n * s1_ + (n - 1) * sum - 3 * weighted - greens - 2 * blues) % kAdlerBase;
    s1_ = (s1_ + sum) % kAdlerBase;
  }
  std::uint32_t value() const { return static_cast<std::uint32_t>((s2_ << 16) | s1_); }

 private:
  std::uint64_t s1_ = 1, s2_ = 0;
};

}  // namespace

std::string deflatedRows(const OpaquePixels& pixels) {
  const auto width = static_cast<std::size_t>(pixels.width);
  const std::size_t rowBytes = 1 + kPixelBytes * width;
  std::string out;
  out.reserve(64 + rowBytes * static_cast<std::size_t>(pixels.height) / 16);
  out += "\x78\x01";  // deflate, a 32 KiB window, no dictionary, the fastest kind
  BitWriter bits(out);
  bits.put(0b011, 3);  // the one and final block, fixed codes
  const Code before = distanceCode(kPixelBytes);
  const bool aboveInWindow = rowBytes <= kWindow;
  const Code above = aboveInWindow ? distanceCode(rowBytes) : Code{};
  Adler32 adler;

  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* row = pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.strideBytes;
    const unsigned char* up = y > 0 && aboveInWindow ? row - pixels.strideBytes : nullptr;
    bits.put(kTables.literal[0].bits, kTables.literal[0].count);  // the filter byte: none
    adler.addRow(row, width);
    std::size_t x = 0;
    while (x < width) {
      const std::size_t limit = std::min(width - x, kMaxMatchPixels);
      std::size_t fromAbove = 0;
      if (up != nullptr) fromAbove = samePixels(row + 4 * x, up + 4 * x, limit);
      std::size_t same = 0;
      if (x > 0 && fromAbove < limit) same = repeatedPixels(row + 4 * x, wordAt(row, x - 1), limit);
      if (same > 0 && same >= fromAbove) {
        bits.put(kTables.pixelsLength[same].bits, kTables.pixelsLength[same].count);
        bits.put(before.bits, before.count);
        x += same;
      } else if (fromAbove > 0) {
        bits.put(kTables.pixelsLength[fromAbove].bits, kTables.pixelsLength[fromAbove].count);
        bits.put(above.bits, above.count);
        x += fromAbove;
      } else {
        const std::uint32_t word = wordAt(row, x);
        for (int shift = 16; shift >= 0; shift -= 8) {
          const Code& code = kTables.literal[(word >> shift) & 0xFF];
          bits.put(code.bits, code.count);
        }
        ++x;
      }
    }
  }
  bits.put(kTables.end.bits, kTables.end.count);
  bits.finish();
  const std::uint32_t checksum = adler.value();
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(checksum >> shift));
  return out;
}

}  // namespace tabrelix::draw

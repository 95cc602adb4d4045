#include "draw/cairo/png_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>
#include <span>
#include <utility>
#include <vector>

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

// A symbol of an alphabet with the extra bits that follow its code.
struct Symbol {
  int symbol = 0;
  std::uint32_t extra = 0;
  int extraCount = 0;
};

// The length symbol (257 on) of a match of each whole number of pixels.
constexpr std::array<Symbol, kMaxMatchPixels + 1> kPixelsLength = [] {
  std::array<Symbol, kMaxMatchPixels + 1> table{};
  for (std::size_t pixels = 1; pixels <= kMaxMatchPixels; ++pixels) {
    const int length = static_cast<int>(pixels * kPixelBytes);
    std::size_t s = 0;
    while (s < 28 && kLengthBase[s + 1] <= length) ++s;
    table[pixels] = {257 + static_cast<int>(s), static_cast<std::uint32_t>(length - kLengthBase[s]),
                     kLengthExtra[s]};
  }
  return table;
}();

Symbol distanceSymbol(std::size_t distance) {
  std::size_t s = 0;
  while (s < 29 && static_cast<std::size_t>(kDistanceBase[s + 1]) <= distance) ++s;
  return {static_cast<int>(s),
          static_cast<std::uint32_t>(distance - static_cast<std::size_t>(kDistanceBase[s])),
          kDistanceExtra[s]};
}

// The lengths of a Huffman code for the counts, none longer than maxBits
// (RFC 1951, 3.2.2); a symbol never seen gets none. At least two symbols
// get a code, so that every code is complete.
std::vector<int> codeLengths(std::vector<std::uint32_t> counts, int maxBits) {
  std::size_t seen = 0;
  for (std::uint32_t c : counts) seen += c > 0;
  for (std::size_t s = 0; seen < 2; ++s) {
    if (counts[s] == 0) {
      counts[s] = 1;
      ++seen;
    }
  }
  std::vector<int> lengths(counts.size(), 0);
  while (true) {
    // Nodes: the symbols, then the joins; parent[n] for each but the root.
    std::vector<std::uint64_t> weight;
    std::vector<std::size_t> leafOf;  // the node of each symbol that has one
    using Entry = std::pair<std::uint64_t, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    std::vector<std::size_t> symbolNode(counts.size(), SIZE_MAX);
    for (std::size_t s = 0; s < counts.size(); ++s) {
      if (counts[s] == 0) continue;
      symbolNode[s] = weight.size();
      queue.push({counts[s], weight.size()});
      weight.push_back(counts[s]);
    }
    std::vector<std::size_t> parent(weight.size(), SIZE_MAX);
    while (queue.size() > 1) {
      const Entry a = queue.top();
      queue.pop();
      const Entry b = queue.top();
      queue.pop();
      const std::size_t join = weight.size();
      weight.push_back(a.first + b.first);
      parent.push_back(SIZE_MAX);
      parent[a.second] = parent[b.second] = join;
      queue.push({a.first + b.first, join});
    }
    // The joins come after their children, so depths are found from the root down.
    std::vector<int> depth(weight.size(), 0);
    for (std::size_t n = weight.size(); n-- > 0;)
      if (parent[n] != SIZE_MAX) depth[n] = depth[parent[n]] + 1;
    int longest = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
      lengths[s] = symbolNode[s] == SIZE_MAX ? 0 : depth[symbolNode[s]];
      longest = std::max(longest, lengths[s]);
    }
    if (longest <= maxBits) return lengths;
    // Too deep: the counts flattened (halved, none below one) and built again.
    for (std::uint32_t& c : counts)
      if (c > 0) c = (c >> 1) | 1;
  }
}

// The canonical code of each symbol from its length (RFC 1951, 3.2.2), its
// bits reversed for writing.
std::vector<Code> canonicalCodes(const std::vector<int>& lengths) {
  std::array<std::uint32_t, 16> perLength{}, next{};
  for (int l : lengths)
    if (l > 0) ++perLength[static_cast<std::size_t>(l)];
  std::uint32_t code = 0;
  for (std::size_t bits = 1; bits < 16; ++bits) {
    code = (code + perLength[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<Code> codes(lengths.size());
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] == 0) continue;
    codes[s] = {reversed(next[static_cast<std::size_t>(lengths[s])]++, lengths[s]), lengths[s]};
  }
  return codes;
}

// The matches and literals of a stretch of rows, written as one block with
// codes of its own (RFC 1951, 3.2.7) when enough are held.
class BlockWriter {
 public:
  BlockWriter(BitWriter& bits, std::size_t aboveDistance)
      : bits_(bits), distances_{distanceSymbol(kPixelBytes), distanceSymbol(aboveDistance)} {}

  void literal(std::uint32_t byte) { add(byte); }
  void match(std::size_t pixels, bool fromAbove) {
    add(kMatch | (fromAbove ? kFromAbove : 0) | static_cast<std::uint32_t>(pixels));
  }
  void finish() { flush(true); }

 private:
  static constexpr std::uint32_t kMatch = 1u << 31, kFromAbove = 1u << 30;
  static constexpr std::size_t kBlockTokens = std::size_t{1} << 16;

  void add(std::uint32_t token) {
    tokens_[held_++] = token;
    if (held_ == kBlockTokens) flush(false);
  }

  void flush(bool last) {
    std::vector<std::uint32_t> literalCounts(286, 0), distanceCounts(30, 0);
    const std::span<const std::uint32_t> held(tokens_.data(), held_);
    for (std::uint32_t t : held) {
      if ((t & kMatch) == 0) {
        ++literalCounts[t];
      } else {
        ++literalCounts[static_cast<std::size_t>(kPixelsLength[t & 0xFF].symbol)];
        ++distanceCounts[static_cast<std::size_t>(distances_[(t & kFromAbove) ? 1 : 0].symbol)];
      }
    }
    literalCounts[256] = 1;  // the end of the block
    const std::vector<int> literalLengths = codeLengths(literalCounts, 15);
    const std::vector<int> distanceLengths = codeLengths(distanceCounts, 15);
    bits_.put(last ? 1 : 0, 1);
    bits_.put(0b10, 2);  // codes of its own
    writeCodeLengths(literalLengths, distanceLengths);
    const std::vector<Code> literalCodes = canonicalCodes(literalLengths);
    const std::vector<Code> distanceCodes = canonicalCodes(distanceLengths);
    for (std::uint32_t t : held) {
      if ((t & kMatch) == 0) {
        bits_.put(literalCodes[t].bits, literalCodes[t].count);
        continue;
      }
      const Symbol& length = kPixelsLength[t & 0xFF];
      const Code& lengthCode = literalCodes[static_cast<std::size_t>(length.symbol)];
      bits_.put(lengthCode.bits, lengthCode.count);
      bits_.put(length.extra, length.extraCount);
      const Symbol& distance = distances_[(t & kFromAbove) ? 1 : 0];
      const Code& distanceCode = distanceCodes[static_cast<std::size_t>(distance.symbol)];
      bits_.put(distanceCode.bits, distanceCode.count);
      bits_.put(distance.extra, distance.extraCount);
    }
    bits_.put(literalCodes[256].bits, literalCodes[256].count);
    held_ = 0;
  }

  // The two codes' lengths, run-length coded by the code-length alphabet
  // (16: the last length again 3 to 6 times; 17, 18: 3 to 10 and 11 to 138
  // zeros) and that alphabet's own code before them.
  void writeCodeLengths(const std::vector<int>& literal, const std::vector<int>& distance) {
    std::size_t literalsUsed = 286, distancesUsed = 30;
    while (literalsUsed > 257 && literal[literalsUsed - 1] == 0) --literalsUsed;
    while (distancesUsed > 1 && distance[distancesUsed - 1] == 0) --distancesUsed;
    std::vector<int> lengths(literal.begin(),
                             literal.begin() + static_cast<std::ptrdiff_t>(literalsUsed));
    lengths.insert(lengths.end(), distance.begin(),
                   distance.begin() + static_cast<std::ptrdiff_t>(distancesUsed));
    std::vector<Symbol> runs;
    for (std::size_t i = 0; i < lengths.size();) {
      const int value = lengths[i];
      std::size_t run = 1;
      while (i + run < lengths.size() && lengths[i + run] == value) ++run;
      i += run;
      if (value == 0) {
        for (; run >= 11; run -= std::min<std::size_t>(run, 138))
          runs.push_back({18, static_cast<std::uint32_t>(std::min<std::size_t>(run, 138) - 11), 7});
        if (run >= 3) {
          runs.push_back({17, static_cast<std::uint32_t>(run - 3), 3});
          run = 0;
        }
      } else {
        runs.push_back({value, 0, 0});
        --run;
        for (; run >= 3; run -= std::min<std::size_t>(run, 6))
          runs.push_back({16, static_cast<std::uint32_t>(std::min<std::size_t>(run, 6) - 3), 2});
      }
      for (; run > 0; --run) runs.push_back({value, 0, 0});
    }
    std::vector<std::uint32_t> counts(19, 0);
    for (const Symbol& r : runs) ++counts[static_cast<std::size_t>(r.symbol)];
    const std::vector<int> runLengths = codeLengths(counts, 7);
    const std::vector<Code> runCodes = canonicalCodes(runLengths);
    constexpr std::array<std::size_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::size_t written = 19;
    while (written > 4 && runLengths[kOrder[written - 1]] == 0) --written;
    bits_.put(static_cast<std::uint32_t>(literalsUsed - 257), 5);
    bits_.put(static_cast<std::uint32_t>(distancesUsed - 1), 5);
    bits_.put(static_cast<std::uint32_t>(written - 4), 4);
    for (std::size_t i = 0; i < written; ++i)
      bits_.put(static_cast<std::uint32_t>(runLengths[kOrder[i]]), 3);
    for (const Symbol& r : runs) {
      const Code& code = runCodes[static_cast<std::size_t>(r.symbol)];
      bits_.put(code.bits, code.count);
      bits_.put(r.extra, r.extraCount);
    }
  }

  BitWriter& bits_;
  std::array<Symbol, 2> distances_;  // the pixel before, the row above
  std::vector<std::uint32_t> tokens_ = std::vector<std::uint32_t>(kBlockTokens);
  std::size_t held_ = 0;
};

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
  const bool aboveInWindow = rowBytes <= kWindow;
  BlockWriter blocks(bits, aboveInWindow ? rowBytes : kPixelBytes);
  Adler32 adler;

  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* row = pixels.data + static_cast<std::ptrdiff_t>(y) * pixels.strideBytes;
    const unsigned char* up = y > 0 && aboveInWindow ? row - pixels.strideBytes : nullptr;
    blocks.literal(0);  // the filter byte: none
    adler.addRow(row, width);
    std::size_t x = 0;
    while (x < width) {
      const std::size_t limit = std::min(width - x, kMaxMatchPixels);
      std::size_t fromAbove = 0;
      if (up != nullptr) fromAbove = samePixels(row + 4 * x, up + 4 * x, limit);
      std::size_t same = 0;
      if (x > 0 && fromAbove < limit) same = repeatedPixels(row + 4 * x, wordAt(row, x - 1), limit);
      if (same > 0 && same >= fromAbove) {
        blocks.match(same, false);
        x += same;
      } else if (fromAbove > 0) {
        blocks.match(fromAbove, true);
        x += fromAbove;
      } else {
        const std::uint32_t word = wordAt(row, x);
        for (int shift = 16; shift >= 0; shift -= 8) blocks.literal((word >> shift) & 0xFF);
        ++x;
      }
    }
  }
  blocks.finish();
  bits.finish();
  const std::uint32_t checksum = adler.value();
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(checksum >> shift));
  return out;
}

}  // namespace tabrelix::draw

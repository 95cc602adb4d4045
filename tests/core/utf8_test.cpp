// UTF-8 read one character at a time, as a script or a keyboard sends it.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabrelix {
namespace {

TEST(Utf8, FirstCharacter) {
  using S = Utf8Status;
  struct Case {
    const char* what;
    std::string bytes;
    S status;
    char32_t codePoint;  // for a character
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"ASCII", "7x", S::character, U'7', 1},
      {"degree sign",
       "\xC2\xB0"
       "33",
       S::character, U'\u00B0', 2},
      {"euro sign", "\xE2\x82\xAC", S::character, U'\u20AC', 3},
      {"outside the basic plane", "\xF0\x9F\x99\x82", S::character, U'\U0001F642', 4},
      {"last code point", "\xF4\x8F\xBF\xBF", S::character, U'\U0010FFFF', 4},
      // Cut short: more bytes may still come.
      {"two of three", "\xE2\x82", S::incomplete, 0, 2},
      {"lead alone", "\xC2", S::incomplete, 0, 1},
      // No character: one run however long the mangled start was.
      {"continuation alone",
       "\xB0"
       "3",
       S::invalid, 0, 1},
      {"0xFF", "\xFF\xFF", S::invalid, 0, 1},
      {"overlong slash", "\xC0\xAF", S::invalid, 0, 1},
      {"overlong three bytes", "\xE0\x80\xAF", S::invalid, 0, 1},
      {"surrogate", "\xED\xA0\x80", S::invalid, 0, 1},
      {"past 0x10FFFF", "\xF4\x90\x80\x80", S::invalid, 0, 1},
      {"cut by an ASCII byte",
       "\xE2\x82"
       "0",
       S::invalid, 0, 2},
      {"empty", "", S::invalid, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
    const Utf8Decoded d = decodeUtf8(std::span<const unsigned char>(data, c.bytes.size()));
    EXPECT_EQ(d.status, c.status);
    EXPECT_EQ(d.length, c.length);
    if (c.status == S::character) {
      EXPECT_EQ(d.codePoint, c.codePoint);
    }
  }
}

// A text quoted in a message is cut short at the start of a character.
TEST(Utf8, CutShort) {
  EXPECT_EQ(cutShort("Vega"), "Vega");
  EXPECT_EQ(cutShort(std::string(40, 'x')), std::string(40, 'x'));
  EXPECT_EQ(cutShort(std::string(41, 'x')), std::string(37, 'x') + "...");
  // 36 bytes, then a degree sign across the cut: the sign is left out whole.
  EXPECT_EQ(cutShort(std::string(36, 'x') + "\u00B0" + std::string(10, 'y')),
            std::string(36, 'x') + "...");
  EXPECT_EQ(cutShort("abcdef", 5), "ab...");
}

}  // namespace
}  // namespace tabrelix

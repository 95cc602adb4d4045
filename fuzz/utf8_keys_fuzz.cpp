// Fuzz target: the bytes of a script or a keyboard, read as UTF-8 characters
// and turned into keys. Checked on every input:
//   - each step takes 1 to 4 bytes, never more than are left, so reading
//     always advances and ends;
//   - a character is a valid code point whose UTF-8 form is the very bytes
//     read; "incomplete" comes only at the end of the input;
//   - the key of a character is a typed character or no key at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "core/key.h"
#include "core/utf8.h"
#include "invariant.h"

namespace {

using namespace tabrelix;

using tabrelix::fuzz::fail;

// The UTF-8 form of a valid code point.
std::string encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const std::span<const unsigned char> rest(data + at, size - at);
    const Utf8Decoded d = decodeUtf8(rest);
    if (d.length < 1 || d.length > 4 || d.length > rest.size()) fail("length out of range");
    if (d.status == Utf8Status::incomplete && at + d.length != size) fail("incomplete inside");
    if (d.status == Utf8Status::character) {
      if (d.codePoint > 0x10FFFF || (d.codePoint >= 0xD800 && d.codePoint <= 0xDFFF)) {
        fail("not a code point");
      }
      if (encode(d.codePoint) !=
          std::string(reinterpret_cast<const char*>(rest.data()), d.length)) {
        fail("character is not its bytes");
      }
      const Key key = typedCharacterKey(d.codePoint);
      if (key != -1 && !isTypedCharacter(key)) fail("key of a character types nothing");
    }
    at += d.length;
  }
  return 0;
}

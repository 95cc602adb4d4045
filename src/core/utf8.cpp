#include "core/utf8.h"

namespace tabrelix {

namespace {

// How many bytes a character starting with `lead` has; 0: no character does.
std::size_t lengthFromLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the second byte must fall in, which rules out overlong forms,
// surrogates and code points past 0x10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return second >= 0x80 && second <= 0xBF;
}

}  // namespace

Utf8Decoded decodeUtf8(std::span<const unsigned char> bytes) {
  if (bytes.empty()) return {Utf8Status::invalid, 0, 0};
  const unsigned char lead = bytes[0];
  const std::size_t length = lengthFromLead(lead);
  if (length == 0) return {Utf8Status::invalid, 0, 1};
  if (length == 1) return {Utf8Status::character, lead, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return {Utf8Status::incomplete, 0, i};
    const unsigned char next = bytes[i];
    const bool fits = i == 1 ? secondByteFits(lead, next) : (next >= 0x80 && next <= 0xBF);
    if (!fits) return {Utf8Status::invalid, 0, i};
    code = (code << 6) | (next & 0x3F);
  }
  return {Utf8Status::character, code, length};
}

std::size_t utf8CharacterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  return n;
}

std::string cutShort(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return std::string(text);
  std::size_t end = longest < 3 ? 0 : longest - 3;  // back to the first byte of a character
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

}  // namespace tabrelix

/*
 * Walks through the text one decoded character at a time, copying it or writing its bytes as \xNN.
 */
#include "cli/printable_text.h"

#include <cstdio>
#include <span>

#include "core/utf8.h"

namespace tabrelix::cli {

namespace {

// A byte as \xNN.
void appendEscaped(std::string& out, unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  out += text;
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Decoded c = decodeUtf8(std::span(bytes + at, text.size() - at));
    // A decoded length of 0 still moves on by one byte; otherwise the loop would never end.
    const std::size_t length = c.length == 0 ? 1 : c.length;
    const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7f && c.codePoint < 0xa0);
    if (c.status == Utf8Status::character &&
        (!control || c.codePoint == '\n' || c.codePoint == '\t')) {
      out.append(text.substr(at, length));
    } else {
      // Every byte of a refused character is escaped: U+0085 becomes \xc2\x85.
      for (std::size_t i = 0; i < length; ++i) appendEscaped(out, bytes[at + i]);
    }
    at += length;
  }
  return out;
}

}  // namespace tabrelix::cli

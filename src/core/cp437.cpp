#include "core/cp437.h"

namespace tabrelix {

char32_t cp437ToUnicode(unsigned char c) {
  switch (c) {
    case 0xF8:
      return U'\u00B0';  // °
    case 0x18:
      return U'\u2191';  // ↑
    case 0x19:
      return U'\u2193';  // ↓
    case 0x1A:
      return U'\u2192';  // →
    case 0x1B:
      return U'\u2190';  // ←
    default:
      break;
  }
  return (c >= 32 && c <= 126) ? c : U'?';
}

std::string_view cp437ToUtf8(unsigned char c) {
  switch (c) {
    case 0xF8:
      return "\xC2\xB0";  // °
    case 0x18:
      return "\xE2\x86\x91";  // ↑
    case 0x19:
      return "\xE2\x86\x93";  // ↓
    case 0x1A:
      return "\xE2\x86\x92";  // →
    case 0x1B:
      return "\xE2\x86\x90";  // ←
    default:
      break;
  }
  // Static, so the view returned below outlives the call. The characters must run from 32 to 126
  // without a gap, since c - 32 is the index: 'A' (65) is at 33.
  static const char printable[] =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
      "abcdefghijklmnopqrstuvwxyz{|}~";
  if (c >= 32 && c <= 126) return std::string_view(&printable[c - 32], 1);
  return "?";
}

// Stand-ins chosen to read naturally in a table: a small "o" is the usual
// typewriter degree sign; the arrows become ^ v > <.
char cp437ToAscii(unsigned char c) {
  switch (c) {
    case 0xF8:
      return 'o';
    case 0x18:
      return '^';
    case 0x19:
      return 'v';
    case 0x1A:
      return '>';
    case 0x1B:
      return '<';
    default:
      break;
  }
  return (c >= 32 && c <= 126) ? static_cast<char>(c) : '?';
}

std::string rowToUtf8(std::string_view cells) {
  std::string out;
  for (char c : cells) out += cp437ToUtf8(static_cast<unsigned char>(c));
  return out;
}

std::string withAsciiStandIns(std::string_view utf8) {
  struct StandIn {
    std::string_view glyph, ascii;
  };
  static constexpr StandIn marks[] = {
      {"\u2032", "'"}, {"\u2033", "\""}, {"\u2212", "-"}, {"\u00D7", "x"}, {"\u00B1", "+/-"}};
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Without the cast, a signed char would put every byte below 0x80.
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    bool replaced = false;
    // A cell added to the switches must be added here too, or its glyph is left as it is.
    for (const int code : {0xF8, 0x18, 0x19, 0x1A, 0x1B}) {  // the console's glyphs
      const auto cell = static_cast<unsigned char>(code);
      const std::string_view glyph = cp437ToUtf8(cell);
      if (utf8.substr(i, glyph.size()) == glyph) {
        out += cp437ToAscii(cell);
        i += glyph.size();
        replaced = true;
        break;
      }
    }
    for (const StandIn& m : marks) {
      if (replaced) break;
      if (utf8.substr(i, m.glyph.size()) == m.glyph) {
        out += m.ascii;
        i += m.glyph.size();
        replaced = true;
      }
    }
    // An unknown character is copied byte by byte; its later bytes cannot match, as every glyph
    // sought begins with a lead byte.
    if (!replaced) out += utf8[i++];
  }
  return out;
}

}  // namespace tabrelix

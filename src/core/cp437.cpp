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

}  // namespace tabrelix

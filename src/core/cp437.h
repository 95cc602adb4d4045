#pragma once

#include <string>
#include <string_view>

// The code page 437 characters the program prints, as the terminal shows
// them: UTF-8 glyphs, or readable ASCII stand-ins where the locale has no
// UTF-8. Everything else in the model is plain ASCII.
namespace tabrelix {

// One cell as a Unicode code point (degree sign and arrows as ° ↑ ↓ → ←).
char32_t cp437ToUnicode(unsigned char c);
// One cell as UTF-8 (degree sign and arrows as ° ↑ ↓ → ←).
std::string_view cp437ToUtf8(unsigned char c);
// One cell as ASCII: the degree sign as "o", the arrows as ^ v > <.
char cp437ToAscii(unsigned char c);
// A row of cells as UTF-8.
std::string rowToUtf8(std::string_view cells);

// UTF-8 text with the program's own glyphs as the console's ASCII stand-ins
// (° as "o", the arrows as ^ v > <) and its few typographic marks as their
// typewriter forms (′ ', ″ ", − -, × x, ± +/-), for a locale whose character
// set cannot show them; any other character is left as it is.
std::string withAsciiStandIns(std::string_view utf8);

}  // namespace tabrelix

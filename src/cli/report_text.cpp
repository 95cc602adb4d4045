/*
 * Lays out numbers and words for reports read in columns. Widths are counted in UTF-8 characters
 * and not in bytes, and the string-returning pad functions go through the appending ones, so both
 * kinds pad alike.
 */
#include "cli/report_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/utf8.h"

namespace tabrelix::cli {

std::string fixed(double value, int decimals, bool plus) {
  // std::to_chars writes exactly what printf's "%.*f" writes, without the
  // cost of a formatted print (a fix of a million sights writes millions).
  char text[400];
  // The largest double has 309 digits before the point, so 400 characters hold any finite value
  // with up to 89 decimals, sign and point included. Beyond that to_chars reports an error and the
  // slower branch below takes over.
  auto [end, fault] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string printed;
  if (fault != std::errc{}) {
    // The first call measures and the second writes. The extra character is room for snprintf's
    // closing NUL, which pop_back then removes.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    printed.resize(static_cast<std::size_t>(std::max(length, 0)) + 1);
    std::snprintf(printed.data(), printed.size(), "%.*f", decimals, value);
    printed.pop_back();
  }
  const std::string_view digits = fault == std::errc{}
                                      ? std::string_view(text, static_cast<std::size_t>(end - text))
                                      : std::string_view(printed);
  const bool negative = !digits.empty() && digits.front() == '-';
  // Zero is judged on the printed digits, not on the value: -0.04 to one place prints as "-0.0",
  // whose size "0.0" has nothing but zeros. With `plus` a blank stands where the sign would be, so
  // signed columns stay in line.
  const std::string_view size = negative ? digits.substr(1) : digits;
  // A value that rounds to zero shows without a sign.
  if (size.find_first_not_of("0.") == std::string_view::npos)
    return plus ? " " + std::string(size) : std::string(size);
  if (plus && !negative) return "+" + std::string(digits);
  return std::string(digits);
}

// Fills each line with as many words as fit. "aa bb cc" at width 5 and indent 2 gives "aa bb" and
// then "  cc": the first two words take exactly 5 columns, and adding the third would take 8.
// Empty text gives an empty string with no line end.
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    // The indent is already part of `line`, so it counts toward the width. An empty line skips the
    // test, which lets an overlong first word through without a blank line before it.
    if (!line.empty() && utf8CharacterCount(line) + 1 + utf8CharacterCount(word) > width) {
      out += line + "\n";
      line = std::string(indent, ' ');
    } else if (!line.empty() && line.find_first_not_of(' ') != std::string::npos) {
      line += " ";
    }
    line += word;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

// The byte length would pad too little: "30°" is four bytes but three columns, so a width of 5
// needs two blanks. Text wider than the column is appended whole, never cut.
void appendPadRight(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t shown = utf8CharacterCount(text);
  out.append(text);
  if (shown < width) out.append(width - shown, ' ');
}

void appendPadLeft(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t shown = utf8CharacterCount(text);
  if (shown < width) out.append(width - shown, ' ');
  out.append(text);
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string out;
  out.reserve(std::max(text.size(), width));
  appendPadRight(out, text, width);
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string out;
  out.reserve(std::max(text.size(), width));
  appendPadLeft(out, text, width);
  return out;
}

}  // namespace tabrelix::cli

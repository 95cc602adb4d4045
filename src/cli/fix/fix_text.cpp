/*
 * Formats numbers through snprintf and folds text at blanks, measuring width in UTF-8 characters
 * rather than bytes.
 */
#include "cli/fix/fix_text.h"

#include <cmath>
#include <cstdio>

#include "core/utf8.h"

namespace tabrelix::cli::fix {

std::string fixed(double value, int decimals, bool plus) {
  char text[64];
  std::snprintf(text, sizeof text, plus ? "%+.*f" : "%.*f", decimals, value);
  std::string s = text;
  // A value that rounds to zero shows without a sign.
  const std::string zero = [&] {
    char z[64];
    std::snprintf(z, sizeof z, "%.*f", decimals, 0.0);
    return std::string(z);
  }();
  // With one decimal, -0.04 prints as "-0.0" and becomes "0.0"; with plus it becomes " 0.0", the
  // blank holding the sign's column.
  if (s == "-" + zero || s == "+" + zero) return plus ? " " + zero : zero;
  return s;
}

std::string wrapped(const std::string& text, std::size_t width, std::size_t indent) {
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && utf8CharacterCount(line) + 1 + utf8CharacterCount(word) > width) {
      out += line + "\n";
      line = std::string(indent, ' ');
    } else if (!line.empty() && line.find_first_not_of(' ') != std::string::npos) {
      // A line holding only its indent gets no further blank, so its first word starts right after
      // the indent.
      line += " ";
    }
    line += word;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

}  // namespace tabrelix::cli::fix

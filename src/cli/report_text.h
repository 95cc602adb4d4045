#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text every companion's report is made of for a person (UTF-8): a
// number to a fixed number of places, columns padded by characters shown,
// words wrapped to a width. Its angles are core/angle_text.h's.
namespace tabrelix::cli {

// A number to `decimals` places, "-0.0" shown as "0.0"; with `plus` a '+'
// before a positive value.
std::string fixed(double value, int decimals, bool plus = false);

// `text` broken at blanks into lines of at most `width` columns (a longer
// word stands alone), each line after the first starting with `indent`
// blanks, every line ended by "\n".
std::string wrapped(const std::string& text, std::size_t width, std::size_t indent);

// `text` padded with spaces to `width` columns on the right (left-aligned) or
// left (right-aligned), counting each UTF-8 character as one column.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);
// The same, appended to `out` (no string of its own: a row of a table of a
// million lines is built in place).
void appendPadRight(std::string& out, std::string_view text, std::size_t width);
void appendPadLeft(std::string& out, std::string_view text, std::size_t width);

}  // namespace tabrelix::cli

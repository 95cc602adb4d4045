#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a typed line is taken: the item of a line, and a number read from text.
// Pure functions.
namespace tabrelix {

// The one item of a typed line: leading blanks and tabs dropped; either a
// double-quoted text (only blanks may follow the closing quote) or the text
// up to the end with trailing blanks dropped. A line with a comma outside
// quotes, or text after a closing quote, has no item: the reader says
// "Redo from start" and asks again.
std::optional<std::string> lineItem(std::string_view line);

// The number at the start of text: optional sign, digits with at most one
// point, an optional exponent (E or D, either case, optional sign, digits).
// Blanks, tabs and line ends are ignored anywhere inside. Reading stops at the
// first character that cannot continue the number; no digit gives 0.
// A magnitude beyond the range of a double reads as the largest double of
// its sign, so a typed 1E999 is a (huge) number, never an infinity.
struct NumberReading {
  double value = 0;
  std::size_t consumed = 0;  // characters used, blanks included
  bool hasDigits = false;
};
NumberReading readNumber(std::string_view text);

// The plain number prompt's rule: the whole line is blanks, one number and
// blanks (blanks inside the number ignored); a blank line is 0. nullopt when
// anything else is on the line.
std::optional<double> wholeLineNumber(std::string_view line);

}  // namespace tabrelix

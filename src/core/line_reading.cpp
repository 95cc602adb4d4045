/*
 * Takes a typed line either as one text item or as a number, keeping no state between calls.
 * readNumber gathers the characters it accepts, without their blanks, in a buffer for strtod, and
 * separately tracks how far it got in the original text. wholeLineNumber relies on that position
 * to tell whether anything but blanks is left over.
 */
#include "core/line_reading.h"

#include <cstdlib>

#include "core/numeric.h"

namespace tabrelix {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Skips the blanks that may stand between the characters of a number.
std::size_t skipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

double toDouble(const std::string& compact) {
  return saturated(std::strtod(compact.c_str(), nullptr));
}

}  // namespace

std::optional<std::string> lineItem(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '"') {
    const auto close = line.find('"', i + 1);
    // An unclosed quote takes the rest of the line, commas and trailing blanks included.
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    for (auto j = close + 1; j < line.size(); ++j) {
      if (line[j] != ' ') return std::nullopt;
    }
    return std::string(line.substr(i + 1, close - i - 1));
  }
  const auto comma = line.find(',', i);
  if (comma != std::string_view::npos) return std::nullopt;
  std::string item(line.substr(i));
  // For an empty item find_last_not_of gives npos, and npos + 1 wraps to 0, a valid place to erase
  // from.
  item.erase(item.find_last_not_of(' ') + 1);
  return item;
}

NumberReading readNumber(std::string_view text) {
  NumberReading reading;
  std::string compact;  // the number's characters without blanks, for strtod
  std::size_t i = skipSpaces(text, 0);
  std::size_t end = i;  // just past the last character used
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    compact.push_back(text[i]);
    end = ++i;
  }
  bool point = false;
  for (i = skipSpaces(text, i); i < text.size(); i = skipSpaces(text, i)) {
    if (isDigit(text[i])) {
      reading.hasDigits = true;
    } else if (text[i] == '.' && !point) {
      // A second point ends the number: "1.2.3" reads as 1.2 with 3 characters consumed.
      point = true;
    } else {
      break;
    }
    compact.push_back(text[i]);
    end = ++i;
  }
  if (reading.hasDigits && i < text.size() &&
      (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    // Always "e", whichever letter was typed, because strtod knows no D exponent: 1D3 goes in as
    // 1e3.
    std::string exponent = "e";
    std::size_t j = skipSpaces(text, i + 1);
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponent.push_back(text[j]);
      j = skipSpaces(text, j + 1);
    }
    std::size_t exponentEnd = i + 1;  // a bare "E" is used up, worth nothing
    bool exponentDigits = false;
    for (; j < text.size(); j = skipSpaces(text, j)) {
      if (!isDigit(text[j])) break;
      exponentDigits = true;
      exponent.push_back(text[j]);
      exponentEnd = ++j;
    }
    if (exponentDigits) {
      // A long run of exponent digits only saturates: strtod handles it.
      compact += exponent;
    }
    end = exponentDigits ? exponentEnd : std::max(end, i + 1);
    // A sign without digits is used up as well: "5E+" stays 5, but consumed is 3.
    if (!exponentDigits && exponent.size() > 1) end = std::max(end, j);
  }
  reading.consumed = end;
  reading.value = reading.hasDigits ? toDouble(compact) : 0.0;
  return reading;
}

std::optional<double> wholeLineNumber(std::string_view line) {
  const std::size_t start = skipSpaces(line, 0);
  if (start == line.size()) return 0.0;
  const NumberReading reading = readNumber(line);
  if (!reading.hasDigits) return std::nullopt;
  // consumed stops just past the number's last character, so trailing blanks are skipped here: "1
  // 2 " gives 12, "12 x" gives nullopt.
  if (skipSpaces(line, reading.consumed) != line.size()) return std::nullopt;
  return reading.value;
}

}  // namespace tabrelix

/*
 * Three tables of cases pin down how a typed line becomes an answer: as one text item, as the
 * number it begins with, or as a number that must fill the line. A refused line gives an empty
 * optional, which differs from a blank one, accepted as "" or 0.
 */
#include "core/line_reading.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace tabrelix {
namespace {

// A comma outside quotes or text after the closing quote refuses the line; an unclosed quote runs
// to its end.
TEST(LineItem, QuotesCommasAndBlanks) {
  struct Case {
    const char* line;
    std::optional<std::string> item;
  } cases[] = {
      {"  7  ", "7"},
      {"\t 7", "7"},
      {"", ""},
      {"   ", ""},
      {"\"\"", ""},
      {"\"7,5\"", "7,5"},
      {"\"7,5\"   ", "7,5"},
      {"\"unclosed, text", "unclosed, text"},
      {"7,5", std::nullopt},
      {"7,", std::nullopt},
      {",", std::nullopt},
      {"\"a\"b", std::nullopt},
      {"abc def", "abc def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lineItem(c.line), c.item);
  }
}

// Reading stops where the number can no longer go on, so "1e+" gives 1, and overflow yields the
// largest double, not infinity.
TEST(ReadNumber, SyntaxBlanksAndExponents) {
  const double huge = std::numeric_limits<double>::max();
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"45.5", 45.5},
      {"  -7", -7},
      {"+3", 3},
      {"1 2.5", 12.5},
      {"1e2", 100},
      {"1D2", 100},
      {"1d-2", 0.01},
      {"2 E 3", 2000},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1e", 1},
      {"1e+", 1},
      {"7,5", 7},
      {"1E400", huge},
      {"-1e999", -huge},
      {"1e-400", 0},
      {"0.0000000000000000000001", 1e-22},
      {"99999999999999999999999999999999999999999999999999", 1e50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(readNumber(c.text).value, c.value);
  }
}

// Leftovers refuse the line: "-" is 0 to readNumber but no number here.
TEST(WholeLineNumber, OneNumberAndBlanksOnly) {
  struct Case {
    const char* line;
    std::optional<double> value;
  } cases[] = {
      {"45.5", 45.5},
      {"", 0},
      {"    ", 0},
      {" 12 34 ", 1234},
      {"45 deg", std::nullopt},
      {"abc", std::nullopt},
      {"4,5", std::nullopt},
      {"\"45\"", std::nullopt},
      {"-", std::nullopt},
      {"1e3", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(wholeLineNumber(c.line), c.value);
  }
}

}  // namespace
}  // namespace tabrelix

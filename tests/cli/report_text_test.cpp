// The companions' report text: numbers to fixed places, padded UTF-8
// columns, wrapped words.
#include "cli/report_text.h"

#include <gtest/gtest.h>

namespace tabrelix::cli {
namespace {

// A value that rounds to zero never shows a sign (a navigator reads "-0.0"
// as a correction to apply), and a '+' is asked for and given alone.
TEST(ReportText, FixedPlacesAndSigns) {
  struct Case {
    double value;
    int decimals;
    bool plus;
    const char* text;
  };
  for (const Case& c :
       {Case{-0.04, 1, false, "0.0"}, Case{-0.04, 1, true, " 0.0"}, Case{0.0, 0, true, " 0"},
        Case{2.26, 1, true, "+2.3"}, Case{-2.26, 1, true, "-2.3"}, Case{-3.7, 0, false, "-4"},
        Case{12345.678, 2, false, "12345.68"}, Case{1e300, 0, false, nullptr}}) {
    SCOPED_TRACE(c.value);
    const std::string text = fixed(c.value, c.decimals, c.plus);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(text.size(), 301u);  // every digit of a huge value, none lost
      EXPECT_EQ(text.front(), '1');
    }
  }
}

// Columns count characters, not bytes: a degree sign is one column.
TEST(ReportText, PaddingCountsCharacters) {
  EXPECT_EQ(padLeft("1°", 4), "  1°");
  EXPECT_EQ(padRight("1°", 4), "1°  ");
  EXPECT_EQ(padLeft("wider", 3), "wider");  // never cut
  std::string row = "|";
  appendPadRight(row, "×", 2);
  appendPadLeft(row, "7", 3);
  EXPECT_EQ(row, "|×   7");
}

// Lines break at blanks within the width, continuation lines indented; a word
// longer than the width stands on a line of its own.
TEST(ReportText, WrappedAtBlanks) {
  EXPECT_EQ(wrapped("one two three", 7, 2), "one two\n  three\n");
  EXPECT_EQ(wrapped("°°° °°°", 7, 0), "°°° °°°\n");  // 7 characters, 11 bytes
  EXPECT_EQ(wrapped("a unbreakable b", 4, 1), "a\n unbreakable\n b\n");
  EXPECT_EQ(wrapped("", 10, 2), "");
}

}  // namespace
}  // namespace tabrelix::cli

// A screen model as plain text: rows up to the last that holds anything,
// code page 437 marks as UTF-8, trailing blanks trimmed.
#include "core/plain_text.h"

#include <gtest/gtest.h>

namespace tabrelix {
namespace {

TEST(PlainText, RowsUpToTheLastWrittenOneWithGlyphs) {
  Screen screen;
  EXPECT_EQ(plainText(screen), "");
  screen.print("  a   ");
  screen.endLine();
  screen.endLine();
  screen.print(" 45");
  screen.printChar(kDegreeSign);
  screen.printChar(kArrowLeft);
  EXPECT_EQ(plainText(screen), "  a\n\n 45\u00B0\u2190\n");
  EXPECT_EQ(plainRow(screen, 3), " 45\u00B0\u2190");
}

}  // namespace
}  // namespace tabrelix

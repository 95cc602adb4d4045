// The code page 437 characters of the screen as the terminal shows them.
#include "core/cp437.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/screen.h"

namespace tabrelix {
namespace {

TEST(Cp437, GlyphsAndStandIns) {
  struct Case {
    unsigned char cell;
    char32_t unicode;
    const char* utf8;
    char ascii;
  };
  const std::vector<Case> cases = {
      {0xF8, U'°', "°", 'o'},
      {0x18, U'↑', "↑", '^'},
      {0x19, U'↓', "↓", 'v'},
      {0x1A, U'→', "→", '>'},
      {0x1B, U'←', "←", '<'},
      {'A', U'A', "A", 'A'},
      {' ', U' ', " ", ' '},
      {'~', U'~', "~", '~'},
      {'"', U'"', "\"", '"'},
      // Bytes the screens never print show as a question mark.
      {0x07, U'?', "?", '?'},
      {0xB0, U'?', "?", '?'},
      {0x7F, U'?', "?", '?'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cell));
    EXPECT_EQ(cp437ToUnicode(c.cell), c.unicode);
    EXPECT_EQ(cp437ToUtf8(c.cell), c.utf8);
    EXPECT_EQ(cp437ToAscii(c.cell), c.ascii);
  }
}

TEST(Cp437, RowOfATablePageHeading) {
  const std::string cells = std::string("  ") + kDegreeSign + "     " + kDegreeSign + "  '";
  EXPECT_EQ(rowToUtf8(cells), "  °     °  '");
}

// The companions' text in a locale that cannot show UTF-8: the console's
// stand-ins for its glyphs, typewriter forms for the marks, the rest kept.
TEST(Cp437, AsciiStandInsForTheCompanionsText) {
  EXPECT_EQ(withAsciiStandIns("DR 36°09.0'N 140°04.6'W, course 245°"),
            "DR 36o09.0'N 140o04.6'W, course 245o");
  EXPECT_EQ(withAsciiStandIns("↑ ↓ → ← 5′ 3″ −0.3 1.9 × 1.6 ±2"),
            "^ v > < 5' 3\" -0.3 1.9 x 1.6 +/-2");
  EXPECT_EQ(withAsciiStandIns("Sights of café.csv"), "Sights of café.csv");
  EXPECT_EQ(withAsciiStandIns("cut \xC2"), "cut \xC2");  // a character cut short stays as it is
}

}  // namespace
}  // namespace tabrelix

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

}  // namespace
}  // namespace tabrelix

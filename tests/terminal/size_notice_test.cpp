// The notice shown in a terminal too small for the 80 x 30 screen.
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

namespace tabrelix {
namespace {

TEST(SizeNotice, WhichTerminalsFit) {
  EXPECT_TRUE(terminalFits(80, 30));
  EXPECT_TRUE(terminalFits(200, 60));
  // Both limits are inclusive, and falling one short in either dimension alone is enough to fail.
  EXPECT_FALSE(terminalFits(79, 30));
  EXPECT_FALSE(terminalFits(80, 29));
  EXPECT_FALSE(terminalFits(0, 0));
}

TEST(SizeNotice, SaysWhatIsNeededWithinTheWidth) {
  // At this width a wrap that broke on reaching the limit, not on passing it, would push "one"
  // down a line.
  const auto lines = sizeNotice(70, 20);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       // exactly 70 characters: the whole width
                       "TABRELIX needs a terminal of at least 80 columns and 30 rows; this one",
                       "has 70 columns and 20 rows.",
                       "Please enlarge it: the program goes on by itself.",
                   }));
}

TEST(SizeNotice, NarrowTerminalsGetShortLinesAndCutWords) {
  for (int width : {1, 5, 12}) {
    SCOPED_TRACE(width);
    const auto lines = sizeNotice(width, 3);
    // An empty notice would pass the loop below unchecked.
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(width));
  }
  EXPECT_EQ(sizeNotice(5, 3)[0], "TABRE");
  // The 3 letters left of the 8-letter word stand alone, since adding " needs" would make 9, over
  // the width of 5.
  EXPECT_EQ(sizeNotice(5, 3)[1], "LIX");
}

}  // namespace
}  // namespace tabrelix

// The paper of a locale by its name, as LC_PAPER, LC_ALL or LANG hold it.
#include "cli/paper_option.h"

#include <gtest/gtest.h>

namespace tabrelix::cli {
namespace {

// The territory after the underscore decides, whatever codeset or modifier follows: en_USA is not
// US, and us_EN has US only as its language, so both fall back to A4, as does a name without a
// territory.
TEST(PaperOption, TheLocalesPaperByItsTerritory) {
  const struct {
    const char* locale;
    const char* paper;
  } cases[] = {
      {"en_US.UTF-8", "letter"},
      {"en_US", "letter"},
      {"fr_CA.UTF-8", "letter"},
      {"es_MX.utf8", "letter"},
      {"en_PH@euro", "letter"},
      {"es_CL.UTF-8", "letter"},
      {"en_GB.UTF-8", "a4"},
      {"de_DE.UTF-8", "a4"},
      {"en_AU.UTF-8", "a4"},
      {"C", "a4"},
      {"C.UTF-8", "a4"},
      {"POSIX", "a4"},
      {"", "a4"},
      {"en_USA.UTF-8", "a4"},
      {"us_EN", "a4"},
      {"en_", "a4"},
  };
  for (const auto& c : cases) EXPECT_EQ(paperOfLocale(c.locale).name, c.paper) << c.locale;
  // In points of 1/72 inch, 8.5 in gives 612 and 11 in gives 792, both exact.
  EXPECT_DOUBLE_EQ(paperOfLocale("en_US.UTF-8").widthPt, 612);
  EXPECT_DOUBLE_EQ(paperOfLocale("en_US.UTF-8").heightPt, 792);
  // 297 mm / 25.4 × 72 = 841.8898, not a whole number of points, hence the tolerance.
  EXPECT_NEAR(paperOfLocale("de_DE").heightPt, 841.89, 0.01);
}

}  // namespace
}  // namespace tabrelix::cli

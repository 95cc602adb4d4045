// The drill's key says where the tables give a sight's Zn coarsely, as
// check says it: over 1,000 sights the note stands beside exactly those
// right workings whose Zn lies more than 0.5° from an azimuth worked here
// by atan2 from the key's own AP Lat, Dec and LHA; and it is never copied
// with the rows a teacher copies from the key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "cli/drill/drill_sheet.h"
#include "cli/sight_figures.h"
#include "drill/practice_sights.h"
#include "plan/built_in_almanac.h"
#include "support/azimuth_by_atan2.h"
#include "tutor/working.h"

namespace tabrelix::cli::drill {
namespace {

using tabrelix::plan::testing::theAlmanac;

std::string keyOf(std::uint64_t seed, plan::TwilightPart twilight) {
  tabrelix::drill::DrillRequest r;
  r.seed = seed;
  r.bodies = 4;
  r.twilight = twilight;
  const auto made = tabrelix::drill::makeDrill(theAlmanac(), r);
  EXPECT_TRUE(made) << made.reason();
  static const tabrelix::tutor::AlmanacLookup lookup = cli::sightFigures(theAlmanac());
  return made ? keyText(*made, lookup) : "";
}

// One sight's part of the key: its right working's rows read as a working
// reads them, and whether a note of the coarse Zn follows them.
struct KeySight {
  tabrelix::tutor::Working rows;
  bool znNote = false;
};

std::vector<KeySight> sightsOf(const std::string& key) {
  std::vector<KeySight> out;
  std::size_t at = 0;
  while ((at = key.find("\n# Sight ", at)) != std::string::npos) {
    ++at;
    const std::size_t end = key.find("\n# Sight ", at);
    const std::string part = key.substr(at, end == std::string::npos ? end : end - at);
    std::string rows;
    std::size_t line = part.find("# The right working");
    while ((line = part.find('\n', line)) != std::string::npos) {
      ++line;
      const std::string text = part.substr(line, part.find('\n', line) - line);
      if (text.rfind("#   ", 0) != 0) break;
      rows += text.substr(4) + "\n";
    }
    out.push_back(
        {tabrelix::tutor::readWorking(rows),
         part.find("# Note: near the meridian the tables give Z\"") != std::string::npos});
  }
  return out;
}

// A row's figure, signed by its name (S negative).
double signedOf(const tabrelix::tutor::Working& w, tabrelix::tutor::RowName name) {
  const auto* r = w.find(name);
  EXPECT_NE(r, nullptr) << tabrelix::tutor::rowLabel(name);
  if (!r) return 0;
  return r->value.name == 'S' ? -r->value.number : r->value.number;
}

using tabrelix::testing::znByAtan2;

TEST(DrillKeyNotes, TheCoarseZnIsSaidWhereAndOnlyWhereItIs) {
  using tabrelix::tutor::RowName;
  int sights = 0, notes = 0;
  double largest = 0;
  for (std::uint64_t seed = 1; seed <= 250; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto twilight = seed % 2 ? plan::TwilightPart::morning : plan::TwilightPart::evening;
    for (const KeySight& s : sightsOf(keyOf(seed, twilight))) {
      ++sights;
      ASSERT_TRUE(s.rows.faults.empty()) << s.rows.faults[0].message;
      const double exact =
          znByAtan2(signedOf(s.rows, RowName::apLat), signedOf(s.rows, RowName::dec),
                    signedOf(s.rows, RowName::lha));
      const double off = std::fabs(std::remainder(signedOf(s.rows, RowName::zn) - exact, 360.0));
      largest = std::max(largest, off);
      notes += s.znNote;
      // The key's Dec is written to 0.1': a difference this near the bound
      // could fall either side of it.
      if (std::fabs(off - 0.5) > 0.02) {
        EXPECT_EQ(s.znNote, off > 0.5) << "Zn off by " << off;
      }
    }
  }
  EXPECT_EQ(sights, 1000);
  EXPECT_GT(notes, 0);
  std::printf("the coarse Zn said in %d of %d sights, the largest difference %.1f°\n", notes,
              sights, largest);
}

// The found case: sheet 43's fourth sight, Aldebaran on the meridian.
TEST(DrillKeyNotes, SheetFortyThreesAldebaran) {
  const auto sights = sightsOf(keyOf(43, plan::TwilightPart::evening));
  ASSERT_EQ(sights.size(), 4u);
  EXPECT_TRUE(sights[3].znNote);
  const auto* zn = sights[3].rows.find(tabrelix::tutor::RowName::zn);
  ASSERT_NE(zn, nullptr);
  EXPECT_EQ(zn->value.text, "358.9");
  // The rows copied end at the intercept: the note is not one of them.
  EXPECT_NE(sights[3].rows.find(tabrelix::tutor::RowName::intercept), nullptr);
}

}  // namespace
}  // namespace tabrelix::cli::drill

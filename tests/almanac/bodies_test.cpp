// Bodies by name: the almanac's names, the common spellings, and the nearest
// names for a misspelt one.
#include "almanac/bodies.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "almanac/star_catalogue.h"

namespace tabrelix::almanac {
namespace {

TEST(Bodies, NamesAndCommonSpellingsInAnyCase) {
  struct Case {
    std::string typed;
    std::string name;
  };
  // The typed forms vary in case, in blanks and in the apostrophe, straight or U+2019, and some
  // are aliases; each must lead to the almanac's one spelling.
  for (const Case& c : {Case{"sun", "Sun"}, Case{"MOON", "Moon"}, Case{"Aries", "Aries"},
                        Case{"jupiter", "Jupiter"}, Case{"Rigil Kent.", "Rigil Kent."},
                        Case{"rigil kentaurus", "Rigil Kent."}, Case{"Al Na'ir", "Al Na'ir"},
                        Case{"Al Na\u2019ir", "Al Na'ir"}, Case{"alnair", "Al Na'ir"},
                        Case{"Kaus Australis", "Kaus Aust."}, Case{"polaris", "Polaris"},
                        Case{"ZUBENELGENUBI", "Zubenelgenubi"}}) {
    SCOPED_TRACE(c.typed);
    const auto body = findBody(c.typed);
    // Stops the whole test here, since the next line dereferences the result.
    ASSERT_TRUE(body);
    EXPECT_EQ(bodyName(*body), c.name);
  }
  EXPECT_FALSE(findBody("Vulcan"));
  // Vectors compare element by element, so the order of the aliases counts too.
  EXPECT_EQ(bodyAliases(*findBody("rigil kent")),
            (std::vector<std::string_view>{"Rigil Kentaurus", "Alpha Centauri"}));
  EXPECT_TRUE(
      bodyAliases(*findBody("Alnair")).empty());  // the same name as "Al Na'ir", spelt otherwise
  EXPECT_TRUE(bodyAliases(sun).empty());
  // With blanks and punctuation set aside nothing is left to look up, and that must match no body.
  EXPECT_FALSE(findBody(" . "));
}

TEST(Bodies, SixtyFiveBodiesEachFoundByItsOwnName) {
  const auto all = allBodies();
  ASSERT_EQ(all.size(), 7u + 58u);
  std::set<std::string> names;
  for (const Body b : all) {
    const auto found = findBody(bodyName(b));
    ASSERT_TRUE(found) << bodyName(b);
    EXPECT_EQ(*found, b) << bodyName(b);
    names.insert(std::string(bodyName(b)));
  }
  // The set drops duplicates, so equal sizes mean that no two bodies share a name.
  EXPECT_EQ(names.size(), all.size());
  // Star n stands at index n - 1; Polaris follows the 57 numbered stars.
  EXPECT_EQ(starCatalogue()[0].name, "Alpheratz");  // star 1
  EXPECT_EQ(starCatalogue()[56].name, "Markab");    // star 57
  EXPECT_EQ(starCatalogue()[57].name, "Polaris");
}

TEST(Bodies, NearestNamesForAMisspelling) {
  EXPECT_EQ(nearestBodyNames("Sirus", 1).at(0), "Sirius");
  EXPECT_EQ(nearestBodyNames("betelgeuze", 1).at(0), "Betelgeuse");
  // One letter short of an alias, yet the answer is the almanac's name.
  EXPECT_EQ(nearestBodyNames("Rigil Kentarus", 1).at(0), "Rigil Kent.");
  // Even a poor match fills the count asked for.
  EXPECT_EQ(nearestBodyNames("x", 3).size(), 3u);
}

}  // namespace
}  // namespace tabrelix::almanac

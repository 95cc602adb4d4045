// Where the tables' method is weak the checker says so: near the meridian
// the tables' Z" (and so Zn) can be a degree or more from the exact azimuth,
// worked here apart from the program by atan2; away from it, and in the
// eight worked problems, no note is given. The student who writes the
// tables' figure stays right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "guidance/worked_problems.h"
#include "support/azimuth_by_atan2.h"
#include "tutor/marking.h"

namespace tabrelix::tutor {
namespace {

using tabrelix::testing::znByAtan2;

// The givens of Aldebaran from a DR near 25°S on its meridian (a drill's
// sight: the AP 25 S, LHA 0), with the GHA moved `lhaDeg` to the west.
std::string aldebaranGivens(int lhaDeg) {
  const int gha = (168 + lhaDeg) % 360;
  return "DR Lat 25 01.1 S\nDR Lon 168 00.4 W\nHo 48 25.2\nGHA " + std::to_string(gha) +
         " 00.4\nDec 16 33.7 N\n";
}

bool hasNote(const std::vector<std::string>& notes, const std::string& part) {
  return std::any_of(notes.begin(), notes.end(),
                     [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

// On the meridian the tables give Zn 358.9°; the exact azimuth is 000.0°.
// The student who writes 358.9 is right by the tables, and is told.
TEST(MethodWeakness, OnTheMeridianTheCoarseZnIsSaid) {
  const std::string givens = aldebaranGivens(0);
  const auto marked = markWorking(readWorking(givens + "Zn 358.9\n"));
  ASSERT_TRUE(marked) << marked.reason();
  ASSERT_EQ(marked->rows.size(), 1u);
  EXPECT_EQ(marked->rows[0].mark, Mark::right);
  EXPECT_NEAR(marked->zn, 358.9, 1e-9);
  const double exact = znByAtan2(-25, 16 + 33.7 / 60, 0);
  EXPECT_NEAR(std::fabs(std::remainder(exact, 360.0)), 0, 0.05);
  ASSERT_TRUE(
      hasNote(marked->notes, "their Zn 358.9\u00b0 is 1.1\u00b0 from the exact 000.0\u00b0"))
      << (marked->notes.empty() ? "no note" : marked->notes[0]);
  // The key gives the same note from the same givens.
  const auto notes = weakMethodNotes(readWorking(givens));
  ASSERT_TRUE(notes) << notes.reason();
  EXPECT_EQ(*notes, marked->notes);
}

// Away from the meridian the tables' Zn stands within 0.2° of the exact
// azimuth (atan2 here) and nothing is said of the method (the intercept of
// these made-up givens is far off, and that is said apart).
TEST(MethodWeakness, AwayFromTheMeridianNothingIsSaid) {
  for (int lha : {10, 40, 75, 110, 200, 290, 340}) {
    SCOPED_TRACE("LHA " + std::to_string(lha));
    const auto marked = markWorking(readWorking(aldebaranGivens(lha)));
    ASSERT_TRUE(marked) << marked.reason();
    EXPECT_LT(std::fabs(std::remainder(marked->zn - znByAtan2(-25, 16 + 33.7 / 60, lha), 360.0)),
              0.2);
    EXPECT_FALSE(hasNote(marked->notes, "coarsely"));
    const auto notes = weakMethodNotes(readWorking(aldebaranGivens(lha)));
    ASSERT_TRUE(notes) << notes.reason();
    EXPECT_TRUE(notes->empty()) << (*notes)[0];
  }
}

// A body on the horizon whose Hc the tables work to -0°00' (d+b 0°01.2'
// contrary to the latitude): its Z is turned as for any negative Hc, and
// the tables' Zn is the exact one, with nothing to say.
TEST(MethodWeakness, AnHcOfMinusNothingTurnsZ) {
  const std::string givens =
      "DR Lat 27 00.0 N\nDR Lon 10 00.0 W\nHo 0 30.0\nGHA 110 00.0\n"
      "Dec 18 48.0 N\n";
  const auto marked = markWorking(readWorking(givens));
  ASSERT_TRUE(marked) << marked.reason();
  EXPECT_NEAR(marked->zn, 291.2, 1e-9);
  EXPECT_LT(std::fabs(marked->zn - znByAtan2(27, 18.8, 100)), 0.1);
  EXPECT_FALSE(hasNote(marked->notes, "coarsely"));
}

// Near the zenith (Hc 89°20', on the meridian) the tables' Hc is 2' from
// the exact one, and that is said beside the Zn's note.
TEST(MethodWeakness, NearTheZenithTheCoarseHcIsSaid) {
  const auto notes = weakMethodNotes(
      readWorking("DR Lat 1 00.0 N\nDR Lon 10 00.0 W\nHo 89 18.0\nGHA 10 00.0\nDec 0 18.0 N\n"));
  ASSERT_TRUE(notes) << notes.reason();
  EXPECT_TRUE(hasNote(*notes, "their Hc 89 20 is 2.0' from the exact 89 18.0"));
  EXPECT_TRUE(hasNote(*notes, "their Zn"));
}

// At the pole, and with the body in the zenith, no azimuth is exact, and
// no Zn is set against the tables'.
TEST(MethodWeakness, NoAzimuthAtThePoleOrTheZenith) {
  for (const char* givens :
       {"DR Lat 89 50.0 N\nDR Lon 0 00.0 E\nHo 45 00.0\nGHA 0 00.0\nDec 45 00.0 N\n",
        "DR Lat 45 00.0 N\nDR Lon 0 00.0 E\nHo 89 50.0\nGHA 0 00.0\nDec 45 00.0 N\n"}) {
    SCOPED_TRACE(givens);
    const auto notes = weakMethodNotes(readWorking(givens));
    ASSERT_TRUE(notes) << notes.reason();
    EXPECT_FALSE(hasNote(*notes, "their Zn")) << (*notes)[0];
  }
}

// The eight worked problems: measured, none is near enough the meridian
// for a note.
TEST(MethodWeakness, TheWorkedProblemsGiveNoNote) {
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("problem " + std::to_string(k));
    const SightInputs s = workedProblem(k);
    char text[200];
    std::snprintf(text, sizeof text,
                  "DR Lat %d %.1f %s\nDR Lon %d %.1f %s\nHo %s%d %.1f\n"
                  "GHA %d %.1f\nDec %d %.1f %s\n",
                  static_cast<int>(s.latDeg), s.latMin, s.latName.c_str(),
                  static_cast<int>(s.lonDeg), s.lonMin, s.lonName.c_str(),
                  s.hoSign == "-" ? "-" : "", static_cast<int>(s.hoDeg), s.hoMin,
                  static_cast<int>(s.ghaDeg), s.ghaMin, static_cast<int>(s.decDeg), s.decMin,
                  s.decName.c_str());
    const auto notes = weakMethodNotes(readWorking(text));
    ASSERT_TRUE(notes) << notes.reason();
    EXPECT_TRUE(notes->empty()) << (*notes)[0];
  }
}

}  // namespace
}  // namespace tabrelix::tutor

/*
 * Checks the sweep over the grid, the error summary and the list of worst triangles. One shared
 * sweep of a corner keeps every measure, so the counts, bands and worst lists can be worked out
 * again from the measures and compared with what the sweep gathered. A single-threaded run of the
 * same corner must agree with the shared run on three threads. The full grid is then held to fixed
 * counts and limits, and the summary and the list are tried on small sets made by hand.
 */
#include "accuracy/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "accuracy/error_summary.h"
#include "accuracy/report.h"
#include "core/numeric.h"

namespace tabrelix::accuracy {
namespace {

// A corner of the grid that reaches every band: AP latitudes 58 to 62 with
// declinations 55 to 65 (the zenith at 60/60 among them) and every LHA.
Grid corner(unsigned threads) {
  Grid g;
  g.latFrom = 58;
  g.latTo = 62;
  g.decFrom = 55;
  g.decTo = 65;
  g.threads = threads;
  // The tests below walk the kept measures to recount what the sweep reports.
  g.keepMeasures = true;
  return g;
}

class SweepCorner : public testing::Test {
 protected:
  static void SetUpTestSuite() { sweep_ = new SweepResult(runSweep(corner(3))); }
  static void TearDownTestSuite() { delete sweep_; }
  static SweepResult* sweep_;
};
SweepResult* SweepCorner::sweep_ = nullptr;

TEST_F(SweepCorner, EveryTriangleIsInTheBandItClaims) {
  for (const SettingResult& s : sweep_->settings) {
    ASSERT_EQ(s.measures.size(), 5u * 11 * 360);
    for (const TriangleMeasure& m : s.measures) {
      EXPECT_EQ(m.interpolation, s.interpolation);
      if (m.band < 0) {
        // The judged altitude is tested, not the exact one: an exact 1e-10 degree is judged 0 and
        // so belongs to no band, although it is above 0.
        EXPECT_LE(m.judged, 0);
        continue;
      }
      const AltitudeBand& b = kAltitudeBands[toSize(m.band)];
      EXPECT_GE(m.judged, b.from);
      if (m.band == kBandCount - 1) {
        EXPECT_LE(m.judged, 90);
      } else {
        EXPECT_LT(m.judged, b.to);
      }
    }
  }
}

TEST_F(SweepCorner, CountsAddUpToTheKeptTotal) {
  for (const SettingResult& s : sweep_->settings) {
    long inBands = 0, withZn = 0, above = 0, zenith = 0;
    for (int b = 0; b < kBandCount; ++b) {
      // An empty band would let the other checks on it pass without testing anything.
      EXPECT_GT(s.hcErrors[toSize(b)].size(), 0u) << b;
      inBands += static_cast<long>(s.hcErrors[toSize(b)].size());
      withZn += static_cast<long>(s.znErrors[toSize(b)].size());
    }
    for (const TriangleMeasure& m : s.measures) {
      // The arcsine formula decides afresh which bodies are above the horizon. The margin of 1e-9
      // keeps the rounding noise around a true 0 from counting as above.
      above += altitudeByArcsine(m.triangle.lat, m.triangle.dec, m.triangle.lha) > 1e-9;
      // The body is overhead here and has no azimuth, so such a triangle gives an altitude error
      // but no Zn error. The corner has 5 of them, at latitudes 58 to 62.
      zenith += m.triangle.lat == m.triangle.dec && m.triangle.lha == 0;
    }
    EXPECT_EQ(s.grid, 5 * 11 * 360);
    EXPECT_EQ(s.kept + s.horizon + s.below, s.grid);
    EXPECT_EQ(inBands, s.kept);
    EXPECT_EQ(above, s.kept);
    EXPECT_EQ(s.zenith, zenith);
    EXPECT_EQ(withZn, s.kept - s.zenith);
    EXPECT_EQ(s.apMismatches, 0);
    EXPECT_EQ(s.nonFinite, 0);
    const AccuracyReport r = buildReport(*sweep_);
    long rows = 0;
    for (const BandRow& row : r.settings[s.interpolation].bands) rows += row.hc.count;
    EXPECT_EQ(rows, s.kept);
    EXPECT_EQ(r.settings[s.interpolation].all.hc.count, s.kept);
    EXPECT_EQ(r.settings[s.interpolation].all.zn.count, s.kept - s.zenith);
  }
}

TEST_F(SweepCorner, WorstListsHoldTheLargestErrorsInOrder) {
  for (const SettingResult& s : sweep_->settings) {
    double hcMax = 0, znMax = 0;
    for (const TriangleMeasure& m : s.measures) {
      if (m.band < 0) continue;
      hcMax = std::max(hcMax, m.hcError);
      if (m.exact.azimuthDefined) znMax = std::max(znMax, m.znError);
    }
    ASSERT_EQ(s.worstHc.entries().size(), kWorstCount);
    EXPECT_EQ(s.worstHc.entries().front().hcError, hcMax);
    EXPECT_EQ(s.worstZn.entries().front().znError, znMax);
    for (std::size_t i = 1; i < kWorstCount; ++i) {
      EXPECT_GE(s.worstHc.entries()[i - 1].hcError, s.worstHc.entries()[i].hcError);
      EXPECT_GE(s.worstZn.entries()[i - 1].znError, s.worstZn.entries()[i].znError);
    }
  }
}

TEST_F(SweepCorner, ResultDoesNotDependOnTheThreads) {
  Grid one = corner(1);
  // The measures are not kept in this run, so the comparison also shows that keeping them leaves
  // the errors and the worst lists unchanged.
  one.keepMeasures = false;
  const SweepResult alone = runSweep(one);
  for (int i = 0; i < 2; ++i) {
    const SettingResult& a = alone.settings[toSize(i)];
    const SettingResult& b = sweep_->settings[toSize(i)];
    // Vectors compare element by element, so the errors must come in the same order, not merely be
    // the same set. The RMS adds squares in the given order and could otherwise differ in its last
    // bits.
    EXPECT_EQ(a.hcErrors, b.hcErrors);
    EXPECT_EQ(a.znErrors, b.znErrors);
    ASSERT_EQ(a.worstHc.entries().size(), b.worstHc.entries().size());
    for (std::size_t k = 0; k < a.worstHc.entries().size(); ++k) {
      EXPECT_EQ(a.worstHc.entries()[k].triangle.lha, b.worstHc.entries()[k].triangle.lha);
      EXPECT_EQ(a.worstZn.entries()[k].triangle.lat, b.worstZn.entries()[k].triangle.lat);
    }
  }
}

// The whole grid: every triangle reduced as intended, only numbers, the
// counts adding up, and no error beyond what the tables' rounding explains
// (a wrong quadrant or a Zn turned through 180 would show here).
TEST(FullGrid, EveryTriangleAsIntendedAndWithinTheMethodsRounding) {
  const SweepResult sweep = runSweep(Grid{});
  for (const SettingResult& s : sweep.settings) {
    SCOPED_TRACE(s.interpolation);
    EXPECT_EQ(s.grid, 90L * 151 * 360);
    EXPECT_EQ(s.apMismatches, 0);
    EXPECT_EQ(s.nonFinite, 0);
    EXPECT_EQ(s.kept + s.horizon + s.below, s.grid);
    // The mirror also has the opposite declination: sin L sin d and cos L cos d cos LHA then both
    // change sign, and so does the altitude.
    EXPECT_EQ(s.kept, s.below);  // each triangle has a mirror 180 of LHA away with -altitude
    EXPECT_EQ(s.zenith, 76);     // latitude = declination 0 to 75, LHA 0
    EXPECT_LT(s.worstZn.entries().front().znError, 1.0);
    EXPECT_LT(s.worstHc.entries().front().hcError, 16.0);
    for (int b = 0; b < 4; ++b) {  // below 80 degrees: Hc within about a minute
      // Without interpolation d+b is rounded to the whole minute, up to 0.5' away, so its limit is
      // wider.
      for (const double e : s.hcErrors[toSize(b)]) ASSERT_LT(e, s.interpolation ? 0.6 : 1.3) << b;
      for (const double e : s.znErrors[toSize(b)]) ASSERT_LT(e, 0.17) << b;
    }
  }
}

TEST(ErrorSummary, RmsPercentileAndMaximum) {
  std::vector<double> hundred;
  // The values run down from 100 to 1, so the percentile cannot come out right just by indexing
  // the input as given.
  for (int i = 1; i <= 100; ++i) hundred.push_back(101 - i);
  const ErrorSummary h = summariseErrors(hundred);
  EXPECT_EQ(h.count, 100);
  EXPECT_EQ(h.p95, 95);  // nearest rank: the 95th smallest
  EXPECT_EQ(h.max, 100);
  EXPECT_NEAR(h.rms, std::sqrt(338350.0 / 100), 1e-12);  // sum of squares 1..100

  std::vector<double> twenty(20, 1.0);
  // In order the set is eighteen 1s, then 4 and 5. The rank is (95 * 20 + 99) / 100 = 19 in whole
  // numbers, which picks the 4.
  twenty[7] = 5;
  twenty[3] = 4;
  EXPECT_EQ(summariseErrors(twenty).p95, 4);  // rank 19 of 20
  EXPECT_EQ(summariseErrors({0.5}).p95, 0.5);
  EXPECT_NEAR(summariseErrors({3, 4}).rms, std::sqrt(12.5), 1e-15);
  // An empty set must return before the mean is taken, which would divide by 0.
  const ErrorSummary none = summariseErrors({});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.rms, 0);
  EXPECT_EQ(none.p95, 0);
}

TEST(WorstList, KeepsTheWorstAndOrdersTiesByTriangle) {
  WorstList list(Ranking::byHc, 3);
  const auto measure = [](int lat, int lha, double error) {
    TriangleMeasure m;
    m.triangle = {lat, 0, lha};
    m.hcError = error;
    return m;
  };
  // Three triangles tie at 1.0 for the two places left below 3.0. Latitude 5 is offered first and
  // still drops out, so the order of offering does not decide ties.
  for (const TriangleMeasure& m : {measure(5, 1, 1.0), measure(4, 2, 3.0), measure(3, 3, 1.0),
                                   measure(2, 4, 0.5), measure(1, 5, 1.0)}) {
    list.offer(m);
  }
  ASSERT_EQ(list.entries().size(), 3u);
  EXPECT_EQ(list.entries()[0].triangle.lat, 4);
  EXPECT_EQ(list.entries()[1].triangle.lat, 1);  // equal errors: lower latitude first
  EXPECT_EQ(list.entries()[2].triangle.lat, 3);
}

}  // namespace
}  // namespace tabrelix::accuracy

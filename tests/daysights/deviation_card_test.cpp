// The deviation card against a known card: swings made backwards from it
// (each deviation the card's at its head, with noise of a known spread and
// blunders of a known size where they are put), so that the truth of every
// coefficient and of every head is known. A swing on one side of the compass
// must say where its card is a guess; a blunder the card flags must be left
// out of the card it prints, and the card must then hold its coefficients
// within their true standard errors.
#include "daysights/deviation_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/distributions.h"

namespace tabrelix::daysights {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr std::array<double, 5> kTruth = {0.6, 3.0, -2.1, 0.9, -0.5};

double truthAt(double headDeg) {
  const double t = headDeg * kRad;
  return kTruth[0] + kTruth[1] * std::sin(t) + kTruth[2] * std::cos(t) +
         kTruth[3] * std::sin(2 * t) + kTruth[4] * std::cos(2 * t);
}

struct Blunder {
  std::size_t index;
  double deg;
};

// Bearings on `heads`, each the known card plus noise of `sigmaDeg`, and
// the blunders added where they are put.
std::vector<DeviationObservation> swingOf(const std::vector<double>& heads, double sigmaDeg,
                                          unsigned seed, const std::vector<Blunder>& blunders) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, sigmaDeg);
  std::vector<DeviationObservation> swing;
  for (double h : heads) swing.push_back({h, truthAt(h) + noise(random)});
  for (const Blunder& b : blunders) swing[b.index].deviationDeg += b.deg;
  return swing;
}

std::vector<double> evenHeads(int count, double fromDeg = 0, double spanDeg = 360) {
  std::vector<double> heads;
  for (int i = 0; i < count; ++i) heads.push_back(fromDeg + spanDeg * i / count);
  return heads;
}

// The standard errors the card would have from the good bearings alone
// with the noise's true spread: σ √((XᵀX)⁻¹ᵢᵢ), the card's own (XᵀX)⁻¹ of
// those bearings (its standard errors over its scatter).
std::array<double, 5> trueStandardErrors(std::vector<DeviationObservation> good, double sigmaDeg) {
  const auto card = fitDeviationCard(good, CardFit::keepAll);
  std::array<double, 5> se{};
  for (int i = 0; i < 5; ++i)
    se[i] = sigmaDeg * card->standardErrorsDeg[i] / card->residualStandardErrorDeg;
  return se;
}

// The largest miss of a coefficient from the truth, in true standard errors.
double worstMiss(const DeviationCard& card, const std::array<double, 5>& trueSe) {
  double worst = 0;
  for (int i = 0; i < 5; ++i)
    worst = std::max(worst, std::fabs(card.coefficientsDeg[i] - kTruth[i]) / trueSe[i]);
  return worst;
}

TEST(DeviationCardOnOneSide, SaysWhereTheCardIsAGuessAndHoldsItWhereSwung) {
  struct Case {
    const char* name;
    std::vector<double> heads;
    double unswungFrom, unswungTo;  // the stretch left out, or both 0 for none
    std::vector<double> guessedHeads;
  };
  const std::vector<Case> cases = {
      {"six heads 000 to 050", evenHeads(6, 0, 60), 50, 0, {60, 90, 180, 270, 355}},
      {"a half swing 000 to 180", evenHeads(9, 0, 202.5), 180, 0, {202.5, 270, 337.5}},
      {"a swing missing its fourth quadrant", evenHeads(12, 0, 270), 247.5, 0, {270, 300, 330}},
      {"every quadrant, one head missed", {0, 45, 90, 135, 225, 270, 315}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto card = fitDeviationCard(swingOf(c.heads, 0.3, 7, {}));
    ASSERT_TRUE(card.ok()) << card.reason();
    if (c.unswungFrom == c.unswungTo) {
      EXPECT_TRUE(card->unswung.empty());
    } else {
      ASSERT_EQ(card->unswung.size(), 1u);
      EXPECT_NEAR(card->unswung[0].fromDeg, c.unswungFrom, 1e-9);
      EXPECT_NEAR(card->unswung[0].toDeg, c.unswungTo, 1e-9);
    }
    for (double h : c.guessedHeads) EXPECT_FALSE(card->swungAt(h)) << h;
    // Wherever the card is given, the truth lies within its own standard
    // errors there (at the swing's ends it widens), as many as Student's t
    // allows for 3σ with the card's few degrees of freedom.
    const double limit = studentCriticalValue(0.0027, double(c.heads.size()) - 5.0);
    for (double h = 0; h < 360; h += 5) {
      if (!card->swungAt(h)) continue;
      EXPECT_LT(std::fabs(card->deviationAt(h) - truthAt(h)), limit * card->standardErrorAt(h))
          << h;
    }
  }
}

TEST(DeviationCardOnOneSide, EachHeadsStandardErrorIsTheCardsAtThatHead) {
  // Sixteen even heads: XᵀX is diag(16, 8, 8, 8, 8), so the deviation at a
  // head has the variance σ² (1/16 + (sin² + cos² + sin² 2h + cos² 2h)/8)
  // = σ² (5/16) at every head, its standard error σ √(5/16) by its own
  // scatter σ.
  const auto card = fitDeviationCard(swingOf(evenHeads(16), 0.3, 11, {}));
  ASSERT_TRUE(card.ok());
  for (double h : {0.0, 37.0, 180.0, 301.5})
    EXPECT_NEAR(card->standardErrorAt(h), card->residualStandardErrorDeg * std::sqrt(5.0 / 16),
                1e-9);
}

TEST(DeviationCardBlunders, LeftOutOfTheCardItPrintsUnlessAllAreKept) {
  struct Case {
    const char* name;
    int heads;
    std::vector<Blunder> blunders;
  };
  const std::vector<Case> cases = {
      {"one 6° blunder in 24 heads", 24, {{7, 6.0}}},
      {"+8° at 112.5° and -8° at 247.5° in 16 heads", 16, {{5, 8.0}, {11, -8.0}}},
      {"two blunders side by side", 16, {{3, 5.0}, {4, 5.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto swing = swingOf(evenHeads(c.heads), 0.3, 23, c.blunders);
    const auto card = fitDeviationCard(swing);
    ASSERT_TRUE(card.ok()) << card.reason();
    std::vector<DeviationObservation> good;
    for (std::size_t i = 0; i < swing.size(); ++i) {
      const bool blunder = std::any_of(c.blunders.begin(), c.blunders.end(),
                                       [&](const Blunder& b) { return b.index == i; });
      EXPECT_EQ(card->observations[i].leftOut, blunder) << i;
      EXPECT_EQ(card->observations[i].outlier, blunder) << i;
      if (!blunder) good.push_back(swing[i]);
    }
    EXPECT_EQ(card->leftOutCount(), static_cast<int>(c.blunders.size()));
    const auto trueSe = trueStandardErrors(good, 0.3);
    EXPECT_LT(worstMiss(*card, trueSe), 3.0);
    // The card's scatter is the good bearings' own, not the blunders'.
    EXPECT_NEAR(card->residualStandardErrorDeg, 0.3, 0.12);
    // Kept, each blunder is still flagged (two that hide each other in the
    // card fitted with both too), but drags the card off the truth.
    const auto all = fitDeviationCard(swing, CardFit::keepAll);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->leftOutCount(), 0);
    for (std::size_t i = 0; i < swing.size(); ++i)
      EXPECT_EQ(all->observations[i].outlier, card->observations[i].leftOut) << i;
    EXPECT_GT(worstMiss(*all, trueSe), 3.0);
  }
}

TEST(DeviationCardBlunders, NeverLeftOutSoFarThatNoCardRemains) {
  // Six bearings: one more than the coefficients. A wild one cannot be
  // left out and a card still fitted, so it is kept and flagged.
  auto swing = swingOf(evenHeads(6), 0.3, 5, {});
  swing.push_back({30.0, truthAt(30.0) + 0.1});
  swing.back().deviationDeg += 9.0;
  const auto card = fitDeviationCard(swing);
  ASSERT_TRUE(card.ok()) << card.reason();
  EXPECT_GE(card->observations.size() - static_cast<std::size_t>(card->leftOutCount()), 6u);
}

// The sweep: many swings with one and with two blunders, put at random
// heads. Every blunder must be left out, few good bearings with it, and the
// card's coefficients must hold within 3 true standard errors as often as
// Gaussian noise allows (each coefficient beyond 3 in 0.27 % of swings).
TEST(DeviationCardBlunders, SweepOfSwingsWithOneAndTwoBlunders) {
  struct Scenario {
    const char* name;
    int heads, blunders;
    double sizeDeg;
  };
  const Scenario scenarios[] = {
      {"24 heads, 1 blunder of 6°", 24, 1, 6.0},
      {"16 heads, 2 blunders of 8°", 16, 2, 8.0},
      {"16 heads, 1 blunder of 4°", 16, 1, 4.0},
      {"12 heads, 2 blunders of 6°", 12, 2, 6.0},
  };
  constexpr int trials = 400;
  std::printf("%-28s %8s %9s %9s %9s %9s\n", "swing (0.3° noise)", "caught", "good out", "within 3",
              "worst", "kept: w3");
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    std::mt19937 random(97);
    int caught = 0, goodLeftOut = 0, within = 0, keptWithin = 0;
    double worst = 0;
    for (int trial = 0; trial < trials; ++trial) {
      std::vector<std::size_t> order(static_cast<std::size_t>(s.heads));
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::shuffle(order.begin(), order.end(), random);
      std::vector<Blunder> blunders;
      for (int b = 0; b < s.blunders; ++b)
        blunders.push_back({order[static_cast<std::size_t>(b)], b % 2 ? -s.sizeDeg : s.sizeDeg});
      const auto swing =
          swingOf(evenHeads(s.heads, 5.0), 0.3, static_cast<unsigned>(random()), blunders);
      const auto card = fitDeviationCard(swing);
      ASSERT_TRUE(card.ok()) << card.reason();
      std::vector<DeviationObservation> good;
      bool all = true;
      for (std::size_t i = 0; i < swing.size(); ++i) {
        const bool blunder = std::any_of(blunders.begin(), blunders.end(),
                                         [&](const Blunder& b) { return b.index == i; });
        if (blunder) {
          all = all && card->observations[i].leftOut;
        } else {
          good.push_back(swing[i]);
          goodLeftOut += card->observations[i].leftOut;
        }
      }
      caught += all;
      const auto trueSe = trueStandardErrors(good, 0.3);
      const double miss = worstMiss(*card, trueSe);
      worst = std::max(worst, miss);
      within += miss < 3.0;
      keptWithin += worstMiss(*fitDeviationCard(swing, CardFit::keepAll), trueSe) < 3.0;
    }
    std::printf("%-28s %7.1f%% %9d %8.1f%% %9.2f %8.1f%%\n", s.name, 100.0 * caught / trials,
                goodLeftOut, 100.0 * within / trials, worst, 100.0 * keptWithin / trials);
    EXPECT_EQ(caught, trials);
    EXPECT_LE(goodLeftOut, trials / 10);
    EXPECT_GE(within, trials * 97 / 100);
  }
}

}  // namespace
}  // namespace tabrelix::daysights

#include "accuracy/exact_triangle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "accuracy/altitude_bands.h"

namespace tabrelix::accuracy {
namespace {

constexpr double kRad = 57.29577951308232;

TEST(ExactTriangle, TrianglesKnownByHand) {
  const struct {
    int lat, dec, lha;
    double altitude, zn;
  } cases[] = {
      {0, 0, 45, 45, 270},    // on the equator, body on the celestial equator, west
      {45, 0, 0, 45, 180},    // on the meridian, south of the zenith
      {40, 20, 0, 70, 180},   // 90 - (40 - 20)
      {60, 60, 180, 30, 0},   // below the pole: 60 + 60 - 90, bearing north
      {30, 60, 0, 60, 0},     // on the meridian, north of the zenith
      {0, 20, 90, 0, 290},    // on the horizon, west: 360 - (90 - 20)
      {0, -20, 270, 0, 110},  // on the horizon, east: 90 + 20
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.dec << " " << c.lha);
    const ExactSolution s = solveExactly(c.lat, c.dec, c.lha);
    EXPECT_NEAR(s.altitude, c.altitude, 1e-12);
    EXPECT_TRUE(s.azimuthDefined);
    EXPECT_NEAR(azimuthDifference(s.azimuth, c.zn), 0, 1e-12);
    EXPECT_GE(s.azimuth, 0);
    EXPECT_LT(s.azimuth, 360);
  }
}

TEST(ExactTriangle, OverheadHasNoAzimuth) {
  for (const int lat : {0, 30, 75}) {
    const ExactSolution s = solveExactly(lat, lat, 0);
    EXPECT_EQ(s.altitude, 90);
    EXPECT_FALSE(s.azimuthDefined);
  }
  EXPECT_TRUE(solveExactly(30, 30, 1).azimuthDefined);
  EXPECT_TRUE(solveExactly(30, 29, 0).azimuthDefined);
}

// The textbook arcsine altitude and cosine-rule azimuth agree with the
// atan2 forms wherever they are well conditioned (not near the zenith, and
// off the meridian, where the arccosine of nearly 1 loses digits).
TEST(ExactTriangle, AgreesWithTheArcsineAndCosineForms) {
  for (int lat = 0; lat <= 89; lat += 7) {
    for (int dec = -75; dec <= 75; dec += 11) {
      for (int lha = 1; lha < 360; lha += 13) {
        const ExactSolution s = solveExactly(lat, dec, lha);
        if (s.altitude > 85 || s.altitude < -85) continue;
        SCOPED_TRACE(testing::Message() << lat << " " << dec << " " << lha);
        const double h = altitudeByArcsine(lat, dec, lha);
        EXPECT_NEAR(s.altitude, h, 1e-9);
        const double cosZ = (std::sin(dec / kRad) - std::sin(lat / kRad) * std::sin(h / kRad)) /
                            (std::cos(lat / kRad) * std::cos(h / kRad));
        const double z = std::acos(std::fmax(-1.0, std::fmin(1.0, cosZ))) * kRad;
        const double zn = lha > 0 && lha < 180 ? 360 - z : z;
        EXPECT_NEAR(azimuthDifference(s.azimuth, zn), 0, 1e-6);
      }
    }
  }
}

TEST(ExactTriangle, AzimuthDifferenceGoesTheShortWayRound) {
  const struct {
    double a, b, difference;
  } cases[] = {{359.9, 0.1, 0.2}, {0.1, 359.9, 0.2},  {360, 0, 0},    {10, 350, 20},
               {0, 180, 180},     {90, 270.5, 179.5}, {200, 100, 100}};
  for (const auto& c : cases) EXPECT_NEAR(azimuthDifference(c.a, c.b), c.difference, 1e-9);
}

TEST(AltitudeBands, EdgesBelongToTheBandAbove) {
  const struct {
    double altitude;
    int band;
  } cases[] = {
      {-1, -1},    {0, -1},   {1e-10, -1}, {2e-9, 0}, {29.99, 0}, {30, 1},   {29.9999999999999, 1},
      {59.999, 1}, {60, 2},   {70, 3},     {80, 4},   {85, 5},    {87.9, 5}, {88, 6},
      {90, 6},     {90.1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.altitude);
    EXPECT_EQ(bandOf(judgedAltitude(c.altitude)), c.band);
  }
  EXPECT_EQ(bandLabel(0), "0-30");
  EXPECT_EQ(bandLabel(6), "88-90");
}

}  // namespace
}  // namespace tabrelix::accuracy

#include "sight/reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sight/azimuth.h"
#include "sight/intercept.h"
#include "sight/sight_reduction.h"

namespace tabrelix::sight {
namespace {

double dm(double degrees, double minutes) {
  return degrees + minutes / 60;
}

// The start-up sight: DR 30 33' N, 150 44' W; Dec 15 22' N; Ho 50; GHA 110 11'.
SightAngles startUpSight() {
  return {dm(30, 33), dm(15, 22), 50, dm(110, 11), -dm(150, 44)};
}

// The start-up sight with the GHA chosen to put the AP at the given LHA.
SightAngles startUpAt(double lha) {
  SightAngles a = startUpSight();
  a.ghaValue = wrapHourAngle(lha + dm(150, 44));
  return a;
}

TEST(AssumedPosition, LatitudeHalvesGoNorth) {
  const struct {
    double lat, ap;
  } cases[] = {{-30.5, -30}, {30.5, 31}, {30.49, 30}, {-30.51, -31},
               {-0.5, 0},    {0.49, 0},  {0.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lat);
    EXPECT_EQ(assumedLatitude(c.lat), c.ap);
  }
}

TEST(AssumedPosition, LatitudeZeroTakesTheDeclinationsName) {
  for (const double lat : {-0.5, -0.25, 0.0, 0.25, 0.4999}) {
    SCOPED_TRACE(lat);
    SightAngles a = startUpSight();
    a.latValue = lat;
    a.decValue = -dm(15, 22);
    const char latName = lat < 0 ? 'S' : 'N';
    const ReductionValues v = reduceSight(a, {latName, 'S', '+', 'W'}, false);
    EXPECT_EQ(v.position.apLat, 0);
    EXPECT_EQ(v.position.tableLat, 0);
    EXPECT_EQ(v.position.apLatName, 'S');
    EXPECT_EQ(v.altitude.hcSign, '+');  // d+b is named S like the AP latitude
    EXPECT_TRUE(std::isfinite(v.azimuth.zn));
  }
  SightAngles a = startUpSight();
  a.latValue = 0.5;  // 0 30' N is latitude 1 and keeps its own name
  EXPECT_EQ(reduceSight(a, {'N', 'S', '+', 'W'}, false).position.apLatName, 'N');
}

TEST(AssumedPosition, LongitudeMovesToMakeTheLhaWhole) {
  const ReductionValues v = reduceSight(startUpSight(), namesFromSigns(startUpSight()), false);
  EXPECT_DOUBLE_EQ(v.position.apLon, -dm(151, 11));
  EXPECT_EQ(v.position.lha, 319);
  EXPECT_EQ(v.position.meridianAngle, 41);
  EXPECT_EQ(v.position.meridianName, 'E');
  EXPECT_EQ(v.position.meridianMarker, 'N');
}

TEST(AssumedPosition, LhaZeroUsesAHundredthOfAMinute) {
  const SightAngles a = startUpAt(0);
  const SightReduction s = reduceWholeSight(a, namesFromSigns(a), false);
  const ReductionValues& v = s.reduction;
  EXPECT_EQ(v.position.lha, 0);
  EXPECT_EQ(v.position.lhaWork, 0.00016666666666666666);
  EXPECT_EQ(v.position.tableT, 0.00016666666666666666);
  EXPECT_EQ(v.position.meridianAngle, 0);
  EXPECT_EQ(v.position.meridianName, 'W');
  EXPECT_EQ(v.position.meridianMarker, 'N');
  EXPECT_EQ(v.tableI.bName, 'N');
  // On the meridian the log tangent of Z" is above 5: Z" is 90, and the body
  // (latitude 31 N, declination 15 N) bears due south, as the check says.
  EXPECT_EQ(v.azimuth.zSecond, 90);
  EXPECT_EQ(v.azimuth.zAngle, 180);
  EXPECT_EQ(v.azimuth.zn, 180);
  EXPECT_NEAR(s.intercept.checkZn, 180, 0.05);
}

TEST(AssumedPosition, Lha180FoldsTToZeroMarkedSouth) {
  const SightAngles a = startUpAt(180);
  const SightReduction s = reduceWholeSight(a, namesFromSigns(a), false);
  const ReductionValues& v = s.reduction;
  EXPECT_EQ(v.position.lha, 180);
  EXPECT_EQ(v.position.meridianAngle, 0);
  EXPECT_EQ(v.position.meridianName, 'W');
  EXPECT_EQ(v.position.meridianMarker, 'S');
  EXPECT_EQ(v.tableI.bName, 'S');  // contrary to the latitude
  EXPECT_EQ(v.azimuth.zSide, 'W');
  EXPECT_EQ(v.altitude.hcSign, '-');  // below the pole: Hc = lat + dec - 90
  EXPECT_NEAR(v.altitude.hc, -dm(43, 38), 1e-9);
  EXPECT_EQ(v.azimuth.zn, 360);  // 360 - Z from the column for 180 or less
  // The check's arccosine argument rounds a hair above 1 here.
  EXPECT_TRUE(std::isfinite(s.intercept.checkZ));
  EXPECT_NEAR(s.intercept.checkZ, 0, 0.001);
  EXPECT_NEAR(s.intercept.checkZn, 360, 0.001);
  EXPECT_EQ(s.intercept.checkSide, 'W');
  EXPECT_NEAR(s.intercept.checkHc, v.altitude.hc, 1e-6);
}

TEST(Naming, BIsContraryOnlyStrictlyBetween90And270) {
  const struct {
    double lha;
    char bName;
  } cases[] = {{89, 'N'},  {90, 'N'},  {91, 'S'},  {179, 'S'}, {181, 'S'},
               {269, 'S'}, {270, 'N'}, {271, 'N'}, {359, 'N'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lha);
    const SightAngles a = startUpAt(c.lha);
    const ReductionValues v = reduceSight(a, namesFromSigns(a), false);
    ASSERT_EQ(v.position.lha, c.lha);
    EXPECT_EQ(v.tableI.bName, c.bName);
    EXPECT_EQ(v.azimuth.zPrimeSign, c.bName == 'S' ? '-' : ' ');
  }
}

TEST(Naming, DPlusBAddsSameNamesAndSubtractsContraryOnes) {
  // b of the start-up sight is 51 28.5' N.
  const struct {
    double dec;
    char decName;
    double dPlusBShown;
    char dPlusBName;
  } cases[] = {
      {dm(15, 22), 'N', 51.47501558437192 + dm(15, 22), 'N'},   // same: add
      {-dm(15, 22), 'S', 51.47501558437192 - dm(15, 22), 'N'},  // contrary, b larger
      {-dm(60, 0), 'S', dm(60, 0) - 51.47501558437192, 'S'},    // contrary, Dec larger
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dec);
    SightAngles a = startUpSight();
    a.decValue = c.dec;
    const ReductionValues v = reduceSight(a, {'N', c.decName, '+', 'W'}, false);
    EXPECT_NEAR(v.entry.dPlusBShown, c.dPlusBShown, 1e-9);
    EXPECT_EQ(v.entry.dPlusBName, c.dPlusBName);
    EXPECT_EQ(v.altitude.hcSign, c.dPlusBName == 'N' ? '+' : '-');
  }
}

TEST(Naming, ZSecondIsContraryToDPlusBAbove90) {
  // Problem 2: d+b 102 30' N gives Z" 19.8 S and Zn 311.3.
  const SightAngles p2{dm(24, 30.9), dm(45, 1.6), dm(49, 49.5), dm(190, 2.2), -dm(147, 14.9)};
  const ReductionValues v = reduceSight(p2, namesFromSigns(p2), false);
  EXPECT_DOUBLE_EQ(v.entry.dPlusB, dm(102, 30));
  EXPECT_EQ(v.entry.dPlusBName, 'N');
  EXPECT_EQ(v.azimuth.zSecondName, 'S');
  EXPECT_EQ(v.azimuth.zSecondSign, '-');
  EXPECT_DOUBLE_EQ(v.azimuth.zSecond, 19.8);
  EXPECT_NEAR(v.azimuth.zn, 311.3, 1e-9);
  // The start-up sight: d+b 66 51' N below 90 names Z" N.
  const ReductionValues s = reduceSight(startUpSight(), namesFromSigns(startUpSight()), false);
  EXPECT_EQ(s.azimuth.zSecondName, 'N');
  EXPECT_EQ(s.azimuth.zSecondSign, ' ');
}

TEST(Azimuth, TenThousandIsTakenOffOnlyAboveTenThousand) {
  EXPECT_EQ(formCPlusD(5000, 5000).value, 10000);
  EXPECT_FALSE(formCPlusD(5000, 5000).corrected);
  EXPECT_EQ(formCPlusD(494, 9880).value, 374);
  EXPECT_TRUE(formCPlusD(494, 9880).corrected);
  // 5000 reads as a log tangent of +5 (90 degrees); above it, of a negative one.
  EXPECT_EQ(zSecondForCPlusD(5000), 90);
  EXPECT_EQ(zSecondForCPlusD(5001), 0);
  EXPECT_DOUBLE_EQ(zSecondForCPlusD(9881), 37.3);
  EXPECT_DOUBLE_EQ(zSecondForCPlusD(374), 67.1);
}

TEST(Azimuth, LogTangentAboveFiveReadsAsNinety) {
  // Latitude 60 N, declination 30 S, LHA 1: d+b rounds to 0, C 2059 and D
  // 4536 give a log tangent of 6.595, which the 10,000 convention cannot
  // hold. Z" is 90; a folded reading would give 0 and Zn 269.1.
  const SightAngles a{60, -30, 0, 1, 0};
  const SightReduction s = reduceWholeSight(a, namesFromSigns(a), false);
  EXPECT_EQ(s.reduction.tableI.logC, 2059);
  EXPECT_EQ(s.reduction.azimuth.logD, 4536);
  EXPECT_EQ(s.reduction.azimuth.cPlusD, 6595);
  EXPECT_FALSE(s.reduction.azimuth.cPlusDCorrected);
  EXPECT_EQ(s.reduction.azimuth.zSecond, 90);
  EXPECT_NEAR(s.reduction.azimuth.zn, 180.9, 1e-9);
  EXPECT_NEAR(s.intercept.checkZn, 180.9, 0.05);
}

TEST(Reduction, StartUpSightAtTablePrecision) {
  for (const bool interpolation : {false, true}) {
    SCOPED_TRACE(interpolation);
    const SightReduction s = reduceWholeSight(SightInputs{}, interpolation);
    const ReductionValues& v = s.reduction;
    EXPECT_EQ(v.tableI.logA, 8255);
    EXPECT_EQ(v.altitude.logB, interpolation ? 3649 : 3646);
    EXPECT_EQ(v.tableI.logC, 250);
    EXPECT_EQ(v.azimuth.logD, 9631);
    EXPECT_EQ(v.azimuth.cPlusD, 9881);
    EXPECT_NEAR(v.altitude.hc * 60, interpolation ? 2969.2 : 2969, 1e-9);
    EXPECT_NEAR(v.azimuth.zn, 103.2, 1e-9);
    EXPECT_TRUE(s.intercept.toward);
    EXPECT_NEAR(s.intercept.intercept * 60, interpolation ? -30.8 : -31.0, 1e-9);
  }
}

TEST(Reduction, EquatorWithTNinetyStaysFinite) {
  // Latitude 0 with t 90: cos(lat) x sin(t) is exactly 1. The body is on the
  // horizon, bearing 90 - Dec from the north.
  for (const double lha : {90.0, 270.0}) {
    SCOPED_TRACE(lha);
    const SightAngles a{0, dm(15, 22), 0, lha, 0};
    const SightReduction s = reduceWholeSight(a, {'N', 'N', '+', 'E'}, false);
    const ReductionValues& v = s.reduction;
    EXPECT_EQ(v.position.lha, lha);
    EXPECT_TRUE(std::isfinite(v.tableI.auxSide) && v.tableI.auxSide < 90);
    EXPECT_TRUE(std::isfinite(v.tableI.logA));
    EXPECT_EQ(v.altitude.hc, 0);
    EXPECT_NEAR(v.azimuth.zAngle, 90 - dm(15, 22), 0.1);
    EXPECT_NEAR(s.intercept.checkZn, v.azimuth.zn, 0.1);
  }
}

// An LOP EP carried across the 180th meridian is named on the side it lands
// on, with its longitude within 180 degrees: 60 NM toward a body in the east
// from an AP at 179 40' E lands near 179 20' W, and the same toward the west
// from 179 40' W lands near 179 20' E.
TEST(Intercept, EstimatedPositionCrossesTheDateLine) {
  const struct {
    double lonDeg;  // DR longitude, W negative
    double lhaDeg;  // LHA at the AP: 280 puts the body east, 80 west
    char lonName;
    double epLonFrom, epLonTo;
    char epLonName;
  } cases[] = {
      {dm(179, 40), 280, 'E', -179.5, -179.1, 'W'},
      {-dm(179, 40), 80, 'W', 179.1, 179.5, 'E'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lonName);
    SightAngles a{10, 10, 0, wrapHourAngle(c.lhaDeg - c.lonDeg), c.lonDeg};
    const SightNames names{'N', 'N', '+', c.lonName};
    a.hoValue = reduceWholeSight(a, names, false).reduction.altitude.hc + 1;  // 60 NM toward
    const InterceptValues i = reduceWholeSight(a, names, false).intercept;
    EXPECT_TRUE(i.toward);
    EXPECT_GT(i.epLon, c.epLonFrom);
    EXPECT_LT(i.epLon, c.epLonTo);
    EXPECT_EQ(i.epLonName, c.epLonName);
  }
}

// Every figure of reductions over a grid of ordinary, edge and hostile values.
TEST(Reduction, EveryFigureIsFiniteForAnyFiniteSight) {
  const double big = std::numeric_limits<double>::max();
  const double values[] = {0, 1e-300, -0.5, 0.5, 30.55, -45, 90, 180, 270, 360, 1e17, -1e308, big};
  int failures = 0;
  for (double lat : values)
    for (double dec : values)
      for (double ho : values)
        for (double gha : values)
          for (double lon : values) {
            const SightAngles a{lat, dec, ho, std::fabs(gha), lon};
            for (const bool interpolation : {false, true}) {
              if (!everyFigureFinite(reduceWholeSight(a, namesFromSigns(a), interpolation)) &&
                  ++failures <= 5) {
                ADD_FAILURE() << "lat " << lat << " dec " << dec << " ho " << ho << " gha " << gha
                              << " lon " << lon << " interpolation " << interpolation;
              }
            }
          }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tabrelix::sight

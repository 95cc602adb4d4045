#include "ship/altitude_corrections.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tabrelix::ship {
namespace {

constexpr double tolMin = 0.0005;  // minutes of arc: the figures below are worked to 0.0001'

// Dip, 1.76' sqrt(h): heights with exact square roots, and 3 m (sqrt 3 = 1.7320508).
TEST(AltitudeCorrections, DipForHeightOfEye) {
  struct Case {
    double eyeM;
    double dipMin;
  };
  for (const Case& c : {Case{0, 0}, Case{2.25, -2.64}, Case{3, -3.0484}, Case{9, -5.28},
                        Case{16, -7.04}, Case{-1, 0}}) {
    SCOPED_TRACE(c.eyeM);
    EXPECT_NEAR(ship::dipCorrectionMin(c.eyeM), c.dipMin, tolMin);
  }
}

// Refraction, R0 = 0.0167 deg / tan(Ha + 7.32 / (Ha + 4.32)), f = 0.28 P / (T + 273).
// Standard air (10 C, 1010 hPa) has f = 282.8 / 283 = 0.999293. For example at
// Ha 10: 10 + 7.32 / 14.32 = 10.511173, tan = 0.185553, R0 = 0.0900014 deg =
// 5.40008', R = 5.40008 x 0.999293 = 5.3963'.
TEST(AltitudeCorrections, RefractionWithTemperatureAndPressure) {
  struct Case {
    double haDeg, tempC, pressureHpa, correctionMin;
  };
  for (const Case& c : {
           Case{0, 10, 1010, -33.8477},
           Case{5, 10, 1010, -9.8826},
           Case{10, 10, 1010, -5.3966},
           Case{30, 10, 1010, -1.7195},
           Case{45, 10, 1010, -0.9961},
           Case{60, 10, 1010, -0.5754},
           // cold dense air bends more, hot thin air less: f = 1.150593 and 0.891521
           Case{5, -20, 1040, -11.3828},
           Case{5, 35, 980, -8.8107},
           // past the zenith the formula would lift the body: held at 0
           Case{90, 10, 1010, 0.0},
       }) {
    SCOPED_TRACE(c.haDeg);
    EXPECT_NEAR(ship::refractionCorrectionMin(c.haDeg, c.tempC, c.pressureHpa), c.correctionMin,
                tolMin);
  }
}

// Parallax HP cos Ha, and the Moon's augmented semi-diameter SD (1 + sin HP sin Ha).
TEST(AltitudeCorrections, ParallaxAndAugmentedSemiDiameter) {
  EXPECT_NEAR(ship::parallaxCorrectionMin(30, 57.0 / 60), 57.0 * 0.8660254, tolMin);  // the Moon
  EXPECT_NEAR(ship::parallaxCorrectionMin(20, 0.5 / 60), 0.5 * 0.9396926, tolMin);    // Venus
  EXPECT_NEAR(ship::parallaxCorrectionMin(90, 0.95), 0.0, tolMin);
  // sin 0.95 deg = 0.0165801, sin 60 = 0.8660254: 15.5' x 1.0143588 = 15.7226'
  EXPECT_NEAR(60 * ship::apparentSemiDiameterDeg(15.5 / 60, 0.95, 60, true), 15.7226, tolMin);
  EXPECT_NEAR(60 * ship::apparentSemiDiameterDeg(16.0 / 60, 0.95, 60, false), 16.0, tolMin);
}

// Two whole sights worked step by step.
TEST(AltitudeCorrections, WholeSightsStepByStep) {
  // Sun's lower limb: Hs 34 12.3, index error 1.5' on the arc (subtracted),
  // eye 3 m, SD 16.0', HP 8.6" (0.0024 deg), standard air.
  // Ha = 34 12.3 - 1.5 - 3.0484 = 34 07.7516; R -1.4668; PA 0.1192; SD +16.0
  // Ho = 34 22.4040
  ship::CorrectionInputs sun;
  sun.hsDeg = 34 + 12.3 / 60;
  sun.sextant.indexErrorMin = 1.5;
  sun.sextant.heightOfEyeM = 3;
  sun.semiDiameterDeg = 16.0 / 60;
  sun.horizontalParallaxDeg = 0.0024;
  sun.sextant.limb = ship::Limb::lower;
  const ship::CorrectionValues s = ship::correctAltitude(sun);
  EXPECT_NEAR(s.indexCorrectionMin, -1.5, 1e-12);
  EXPECT_NEAR(s.dipMin, -3.0484, tolMin);
  EXPECT_NEAR((s.apparentAltitudeDeg - 34) * 60, 7.7516, tolMin);
  EXPECT_NEAR(s.refractionMin, -1.4668, tolMin);
  EXPECT_NEAR(s.parallaxMin, 0.1192, tolMin);
  EXPECT_NEAR(s.semiDiameterMin, 16.0, tolMin);
  EXPECT_NEAR((s.hoDeg - 34) * 60, 22.4040, tolMin);
  EXPECT_TRUE(s.reducible);

  // Moon's upper limb: Hs 25 40.0, no index error, eye 9 m (dip 5.28'),
  // 0 C and 1020 hPa, HP 58.2', SD 15.9'.
  // Ha = 25 34.72; R -2.1661; PA 58.2 cos Ha = 52.4960; SD augmented 16.0162, taken off.
  // Ho = 26 09.0337
  ship::CorrectionInputs moon;
  moon.hsDeg = 25 + 40.0 / 60;
  moon.sextant.heightOfEyeM = 9;
  moon.sextant.temperatureC = 0;
  moon.sextant.pressureHpa = 1020;
  moon.semiDiameterDeg = 15.9 / 60;
  moon.horizontalParallaxDeg = 58.2 / 60;
  moon.augmentSemiDiameter = true;
  moon.sextant.limb = ship::Limb::upper;
  const ship::CorrectionValues m = ship::correctAltitude(moon);
  EXPECT_NEAR(m.refractionMin, -2.1661, tolMin);
  EXPECT_NEAR(m.parallaxMin, 52.4960, tolMin);
  EXPECT_NEAR(m.semiDiameterMin, -16.0162, tolMin);
  EXPECT_NEAR((m.hoDeg - 26) * 60, 9.0337, tolMin);
}

// Below an apparent altitude of -1 the sight is refused; just above it is worked.
TEST(AltitudeCorrections, ApparentAltitudeBelowMinusOneIsNotReducible) {
  ship::CorrectionInputs in;
  in.sextant.heightOfEyeM = 25;    // dip -8.8'
  in.sextant.indexErrorMin = 1.2;  // on the arc
  const double haMinusOne = -(60 - 8.8 - 1.2) / 60.0;
  in.hsDeg = haMinusOne + 0.001 / 60;
  EXPECT_TRUE(ship::correctAltitude(in).reducible);
  in.hsDeg = haMinusOne - 0.001 / 60;
  const ship::CorrectionValues v = ship::correctAltitude(in);
  EXPECT_FALSE(v.reducible);
  EXPECT_LT(v.apparentAltitudeDeg, -1.0);
}

}  // namespace
}  // namespace tabrelix::ship

namespace tabrelix::ship {
namespace {

// An artificial horizon: Hs 85°16.8' with IC -0.4' is Ha 85°16.4' before it
// is halved, 42°38.2' after; no dip, whatever the height of eye; the Sun's
// lower limb then takes its main correction at 42°38' (refraction -1.05',
// parallax +0.1', semi-diameter +16.1': +15.1'), and the preset Hs inverts it.
TEST(AltitudeCorrections, AnArtificialHorizonIsHalvedWithNoDip) {
  CorrectionInputs in;
  in.hsDeg = 85 + 16.8 / 60;
  in.sextant = SextantSetting{
      .heightOfEyeM = 0, .indexErrorMin = 0.4, .limb = Limb::lower, .horizon = Horizon::artificial};
  in.semiDiameterDeg = 16.1 / 60;
  in.horizontalParallaxDeg = 0.0024;
  const CorrectionValues v = correctAltitude(in);
  EXPECT_TRUE(v.halved);
  EXPECT_DOUBLE_EQ(v.indexCorrectionMin, -0.4);
  EXPECT_EQ(v.dipMin, 0);
  EXPECT_NEAR(v.apparentAltitudeDeg * 60, 42 * 60 + 38.2, 1e-9);
  const double main = v.refractionMin + v.parallaxMin + v.semiDiameterMin;
  EXPECT_NEAR(main, 15.1, 0.05);
  const auto preset = presetSextantAltitudeDeg(v.hoDeg, in);
  ASSERT_TRUE(preset);
  EXPECT_NEAR(*preset, in.hsDeg, 1e-9);
}

// The dip of a short horizon 1 NM off from 2.44 m is 4.94', against the sea
// horizon's 2.75' from the same eye; the setting picks the one it names.
TEST(AltitudeCorrections, AShortHorizonDipsMoreThanTheSeas) {
  EXPECT_NEAR(shortHorizonDipCorrectionMin(2.44, 1.0), -4.94, 0.005);
  EXPECT_NEAR(dipCorrectionMin(2.44), -2.75, 0.005);
  SextantSetting s{.heightOfEyeM = 2.44, .horizon = Horizon::shortHorizon, .shortHorizonNm = 1.0};
  EXPECT_DOUBLE_EQ(horizonDipCorrectionMin(s), shortHorizonDipCorrectionMin(2.44, 1.0));
  s.horizon = Horizon::sea;
  EXPECT_DOUBLE_EQ(horizonDipCorrectionMin(s), dipCorrectionMin(2.44));
  s.horizon = Horizon::artificial;
  EXPECT_EQ(horizonDipCorrectionMin(s), 0);
}

}  // namespace
}  // namespace tabrelix::ship

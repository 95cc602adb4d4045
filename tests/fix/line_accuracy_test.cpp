// A line's own error: the bands' figures as the accuracy statement gives
// them (read back from doc/accuracy-statement.txt, so the two cannot part),
// and the straight line's departure from its circle against the exact
// right spherical triangle.
#include "fix/line_accuracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace tabrelix::fix {
namespace {

// Each band row of the statement's two tables ("  30-60  920,882  0.364 ...").
TEST(LineAccuracy, BandsAreTheAccuracyStatementsRms) {
  std::ifstream file(std::string(TABRELIX_SOURCE_DIR) + "/doc/accuracy-statement.txt");
  ASSERT_TRUE(file) << "doc/accuracy-statement.txt";
  std::string line;
  int table = -1;  // 0 interpolation off, 1 on
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.rfind("Interpolation off (", 0) == 0) table = 0;
    if (line.rfind("Interpolation on (", 0) == 0) table = 1;
    if (table < 0 || line.size() < 4 || line[0] != ' ' || line[1] != ' ' || !std::isdigit(line[2]))
      continue;
    std::istringstream row(line);
    std::string band, count, hcRms, hcP95, hcMax, znCount, znRms;
    row >> band >> count >> hcRms >> hcP95 >> hcMax >> znCount >> znRms;
    const double from = std::stod(band);
    SCOPED_TRACE(line);
    const bool on = table == 1;
    EXPECT_DOUBLE_EQ(tablesHcRmsNm(from + 0.5, on), std::stod(hcRms));
    EXPECT_DOUBLE_EQ(tablesZnRmsDeg(from + 0.5, on), std::stod(znRms));
    EXPECT_DOUBLE_EQ(tablesHcRmsNm(from, on), std::stod(hcRms));  // the band's lower edge is in it
    ++rows;
    if (band.rfind("88-", 0) == 0 && table == 1) break;
  }
  EXPECT_EQ(rows, 14);  // seven bands, each setting
  EXPECT_DOUBLE_EQ(tablesHcRmsNm(-0.5, true), tablesHcRmsNm(10, true));
}

// The departure of the tangent from a circle of zenith distance z at s NM
// along it: exactly R (c - z), with cos c = cos z cos(s / R) on the sphere.
TEST(LineAccuracy, DepartureFromTheCircleAsTheSphereGivesIt) {
  constexpr double r = std::numbers::pi / 180, earthNm = 60 / r;
  for (double zDeg : {3.0, 5.0, 10.0, 30.0, 60.0}) {
    for (double s : {5.0, 20.0, 40.0}) {
      SCOPED_TRACE(zDeg);
      SCOPED_TRACE(s);
      const double c = std::acos(std::cos(zDeg * r) * std::cos(s / earthNm));
      const double exact = (c - zDeg * r) * earthNm;
      const LineError e = tableLineError(90 - zDeg, s, true);
      EXPECT_NEAR(e.departureNm, exact, 0.02 * exact + 1e-4);  // s^2 / 2R: the first term
    }
  }
  // The tables' Zn turns the line: 30 NM along at 0.045° RMS is 0.024 NM.
  EXPECT_NEAR(tableLineError(45, 30, true).azimuthNm, 30 * 0.045 * r, 1e-12);
  EXPECT_NEAR(tableLineError(45, 0, true).totalNm(), 0.051, 1e-12);
  EXPECT_EQ(tableLineError(-0.5, 30, true).departureNm, 0);  // below the horizon: none
}

}  // namespace
}  // namespace tabrelix::fix

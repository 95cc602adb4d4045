// The plotting sheet's grid, read back from the drawing: its labels name
// places that exist and stand apart, at mid-latitudes and near a pole.
#include "cli/fix/plotting_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/fix/fix_command.h"
#include "fix/sight_log.h"

namespace tabrelix::cli::fix {
namespace {

// Stars that stand still: seen from the north pole at their declinations.
tabrelix::fix::BodyLookupResult stillStars(std::string_view body, double) {
  struct Star {
    const char* name;
    double gha, dec;
  };
  for (const Star& s :
       {Star{"Alpha", 10.0, 20.0}, Star{"Beta", 70.0, -5.0}, Star{"Gamma", 200.0, 70.0},
        Star{"Delta", 0.0, 30.0}, Star{"Epsilon", 120.0, 40.0}, Star{"Zeta", 240.0, 50.0}}) {
    if (body == s.name) {
      tabrelix::fix::BodyFigures f;
      f.name = s.name;
      f.ghaDeg = s.gha;
      f.decDeg = s.dec;
      return {f, {}};
    }
  }
  return {Failure{"not a star here"}};
}

// The degrees of a label such as "89°58.0'N".
double degreesOf(const std::string& label) {
  const std::size_t sign = label.find("°");
  return std::atof(label.c_str()) +
         (sign == std::string::npos ? 0 : std::atof(label.c_str() + sign + 2) / 60);
}

struct GridLabel {
  double xPt, yPt;
  std::string text;
};

// The grid's labels of latitude (…'N or …'S) and longitude (…'E or …'W) on the sheet.
void gridLabels(const std::string& log, std::vector<GridLabel>& latitudes,
                std::vector<GridLabel>& longitudes) {
  FixOptions options;
  options.logPath = "log.csv";
  const auto sights = tabrelix::fix::readSightLog(log);
  ASSERT_TRUE(sights.faults.empty()) << tabrelix::fix::formatLogFault("log", sights.faults.front());
  const draw::Drawing sheet = plottingSheet(fixFromLog(options, sights, stillStars));
  ASSERT_FALSE(sheet.pages.empty());
  for (const draw::Shape& shape : sheet.pages[0].shapes) {
    const auto* text = std::get_if<draw::Text>(&shape);
    if (text == nullptr || text->sizePt != 7 || text->utf8.size() < 4) continue;
    const char name = text->utf8.back();
    auto& labels = name == 'N' || name == 'S' ? latitudes : longitudes;
    if (name != 'N' && name != 'S' && name != 'E' && name != 'W') continue;
    // The sheet draws its grid twice, clipped and then its labels unclipped.
    const bool again = std::any_of(labels.begin(), labels.end(), [&](const GridLabel& l) {
      return l.text == text->utf8 && l.xPt == text->at.xPt && l.yPt == text->at.yPt;
    });
    if (!again) labels.push_back({text->at.xPt, text->at.yPt, text->utf8});
  }
}

TEST(PlottingSheet, GridLabelsNamePlacesThatExistAndStandApart) {
  for (const std::string& log :
       {std::string(
            "dr_lat,30 00.0 N\ndr_lon,40 00.0 W\neye_m,0\nbody,time_utc,hs\n"
            "Alpha,2026-01-01 10:00,35\nBeta,2026-01-01 10:00,40\nGamma,2026-01-01 10:00,21\n"),
        std::string("dr_lat,89 58.0 N\ndr_lon,0 E\neye_m,0\nbody,time_utc,hs\n"
                    "Delta,2026-01-01 10:00,30\nEpsilon,2026-01-01 10:00,40\nZeta,2026-01-01 "
                    "10:00,50\n")}) {
    SCOPED_TRACE(log.substr(0, 30));
    std::vector<GridLabel> latitudes, longitudes;
    gridLabels(log, latitudes, longitudes);
    EXPECT_GE(latitudes.size(), 2u);
    for (const GridLabel& l : latitudes) EXPECT_LE(degreesOf(l.text), 90.0) << l.text;
    for (std::size_t i = 0; i < longitudes.size(); ++i) {
      EXPECT_LE(degreesOf(longitudes[i].text), 180.0) << longitudes[i].text;
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GT(std::abs(longitudes[i].xPt - longitudes[j].xPt), 40.0)
            << longitudes[i].text << " over " << longitudes[j].text;
    }
  }
}

}  // namespace
}  // namespace tabrelix::cli::fix

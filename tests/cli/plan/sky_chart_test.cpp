// The sky picture read back from its drawing: every body above the horizon
// is a dot at its zenith distance from the centre (the chart's scale, 90°
// to the horizon circle, worked here), no two texts overlap, the best set is
// ringed, and the drawing renders as a PNG.
#include "cli/plan/sky_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "cli/plan/plan_command.h"
#include "draw/render.h"
#include "plan/built_in_almanac.h"

namespace tabrelix::cli::plan {
namespace {

using tabrelix::plan::testing::theAlmanac;

struct Box {
  double left, top, right, bottom;
};

TEST(PlanSkyChart, DotsStandAtTheirZenithDistanceAndNoLabelsOverlap) {
  const std::string_view args[] = {"--dr",    "36 09.0 N", "140 04.6 W", "--twilight",
                                   "evening", "--date",    "2026-06-21"};
  const auto parsed = readPlanOptions(args);
  ASSERT_TRUE(parsed) << parsed.reason();
  const auto request = planRequestOf(*parsed, std::nullopt);
  const auto plan = tabrelix::plan::makeSightPlan(theAlmanac(), *request.request);
  ASSERT_TRUE(plan && plan->sky);
  const draw::Drawing drawing = skyChart(*plan, {});
  ASSERT_EQ(drawing.pages.size(), 1u);
  const auto& shapes = drawing.pages[0].shapes;
  // The horizon: the first circle, centred on the zenith.
  const auto first = std::find_if(shapes.begin(), shapes.end(), [](const draw::Shape& s) {
    return std::holds_alternative<draw::Ellipse>(s);
  });
  ASSERT_NE(first, shapes.end());
  const auto& horizon = std::get<draw::Ellipse>(*first);
  std::vector<Box> texts;
  int rings = 0;
  for (const draw::Shape& s : shapes) {
    if (const auto* t = std::get_if<draw::Text>(&s)) {
      const double w = draw::textWidthPt(t->utf8, t->sizePt, t->weight);
      const double left = t->anchor == draw::Anchor::left     ? t->at.xPt
                          : t->anchor == draw::Anchor::centre ? t->at.xPt - w / 2
                                                              : t->at.xPt - w;
      texts.push_back({left, t->at.yPt - 0.75 * t->sizePt, left + w, t->at.yPt});
    }
    if (const auto* e = std::get_if<draw::Ellipse>(&s); e && !e->fill && e->pen.widthPt > 1.3)
      ++rings;
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Box &a = texts[i], &b = texts[j];
      EXPECT_FALSE(a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
                   b.top < a.bottom - 0.5)
          << "texts " << i << " and " << j << " overlap";
    }
  EXPECT_EQ(rings, 5);  // the best set of five
  // Each body above the horizon has a filled dot at (90° − Hc) / 90° of the
  // horizon's radius from the centre, along its azimuth (north up, east right).
  for (const auto& b : plan->sky->bodies) {
    if (b.place.altitudeDeg < 0) continue;
    SCOPED_TRACE(b.name);
    const double r = horizon.radiusXPt * (90 - b.place.altitudeDeg) / 90;
    const double z = b.place.azimuthDeg * 3.14159265358979 / 180;
    const double x = horizon.centre.xPt + r * std::sin(z), y = horizon.centre.yPt - r * std::cos(z);
    const bool found = std::any_of(shapes.begin(), shapes.end(), [&](const draw::Shape& s) {
      const auto* e = std::get_if<draw::Ellipse>(&s);
      return e && e->fill && std::hypot(e->centre.xPt - x, e->centre.yPt - y) < 0.01;
    });
    EXPECT_TRUE(found);
  }
  const std::string png = draw::renderToBytes(drawing, draw::Format::png);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace tabrelix::cli::plan

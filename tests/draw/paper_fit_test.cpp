// A drawing set on paper: scaled down to fit by one factor, never up, and
// centred, every length with it.
#include "draw/paper_fit.h"

#include <gtest/gtest.h>

namespace tabrelix::draw {
namespace {

TEST(PaperFit, ScaledDownToFitAndCentred) {
  Drawing d;
  d.widthPt = 200;
  d.heightPt = 100;
  Page page;
  page.add(Line{{0, 0}, {200, 100}, Pen{2, black, {4, 2}}});
  page.add(Text{{100, 50}, "x", 10});
  page.add(Ellipse{{100, 50}, 20, 10, 0, Pen{1}, std::nullopt});
  page.add(Clip{Rect{0, 0, 200, 100}});
  page.links.push_back({{10, 10, 20, 20}, 0});
  d.pages.push_back(page);

  // A sheet 100 wide and 100 high: half the size, in its middle.
  const Drawing fitted = fittedToPaper(d, {100, 100});
  EXPECT_EQ(fitted.widthPt, 100);
  EXPECT_EQ(fitted.heightPt, 100);
  const auto& shapes = fitted.pages[0].shapes;
  const auto& line = std::get<Line>(shapes[0]);
  EXPECT_DOUBLE_EQ(line.from.yPt, 25);
  EXPECT_DOUBLE_EQ(line.to.xPt, 100);
  EXPECT_DOUBLE_EQ(line.to.yPt, 75);
  EXPECT_DOUBLE_EQ(line.pen.widthPt, 1);
  EXPECT_EQ(line.pen.dashPt, (std::vector<double>{2, 1}));
  EXPECT_DOUBLE_EQ(std::get<Text>(shapes[1]).sizePt, 5);
  EXPECT_DOUBLE_EQ(std::get<Ellipse>(shapes[2]).radiusXPt, 10);
  EXPECT_DOUBLE_EQ(std::get<Clip>(shapes[3]).area->topPt, 25);
  EXPECT_DOUBLE_EQ(fitted.pages[0].links[0].area.widthPt, 10);

  // Larger paper: the drawing as it is, in the middle.
  const Drawing roomy = fittedToPaper(d, {300, 300});
  const auto& moved = std::get<Line>(roomy.pages[0].shapes[0]);
  EXPECT_DOUBLE_EQ(moved.from.xPt, 50);
  EXPECT_DOUBLE_EQ(moved.from.yPt, 100);
  EXPECT_DOUBLE_EQ(moved.pen.widthPt, 2);

  // Landscape is the longer edge across, whichever way it is given.
  EXPECT_EQ(landscape({595, 842}).widthPt, 842);
  EXPECT_EQ(landscape({842, 595}).heightPt, 595);
}

}  // namespace
}  // namespace tabrelix::draw

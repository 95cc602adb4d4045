#include "cli/compass/deviation_plot.h"

#include <algorithm>
#include <cmath>

#include "cli/report_text.h"

namespace tabrelix::cli::compass {

namespace {

constexpr double pageWidth = 720, pageHeight = 460;
constexpr double left = 70, right = 690, top = 50, bottom = 370;
constexpr draw::Colour curveColour{0.0, 0.25, 0.7, 1}, dotColour{0.1, 0.1, 0.1, 1},
    outlierColour{0.85, 0.1, 0.1, 1}, gridColour{0.8, 0.8, 0.8, 1};

}  // namespace

draw::Drawing deviationPlot(const daysights::DeviationCard& card, const std::string& title) {
  double most = 1.0;
  for (int h = 0; h <= 360; ++h)
    if (card.swungAt(h)) most = std::max(most, std::fabs(card.deviationAt(h)));
  for (const auto& o : card.observations) most = std::max(most, std::fabs(o.observed.deviationDeg));
  const double span = std::ceil(most + 0.5);
  const auto x = [](double head) { return left + (right - left) * head / 360.0; };
  const auto y = [&](double dev) { return top + (bottom - top) * (span - dev) / (2 * span); };

  draw::Page page;
  page.add(draw::Text{{pageWidth / 2, 28}, title, 14, draw::Anchor::centre, draw::Weight::bold});
  const int step = span > 8 ? 2 : 1;
  for (int d = static_cast<int>(-span); d <= span; d += step) {
    const draw::Pen pen{d == 0 ? 1.0 : 0.4, d == 0 ? draw::black : gridColour};
    page.add(draw::Line{{left, y(d)}, {right, y(d)}, pen});
    const std::string label =
        d == 0 ? "0°" : std::to_string(std::abs(d)) + "° " + (d > 0 ? "E" : "W");
    page.add(draw::Text{{left - 6, y(d) + 3.5}, label, 9, draw::Anchor::right});
  }
  for (int h = 0; h <= 360; h += 45) {
    page.add(draw::Line{{x(h), top}, {x(h), bottom}, draw::Pen{0.4, gridColour}});
    std::string label = std::to_string(h);
    while (label.size() < 3) label = "0" + label;
    page.add(draw::Text{{x(h), bottom + 16}, label + "°", 9, draw::Anchor::centre});
  }
  page.add(draw::Text{{(left + right) / 2, bottom + 34}, "compass head", 10, draw::Anchor::centre});
  page.add(draw::Text{
      {22, (top + bottom) / 2}, "deviation", 10, draw::Anchor::centre, draw::Weight::regular, -90});
  // The curve over the heads swung only: across a stretch with no bearing
  // the card is a guess, and is left blank.
  draw::Polyline curve;
  curve.pen = draw::Pen{1.6, curveColour};
  for (int h = 0; h <= 360; ++h) {
    if (card.swungAt(h)) {
      curve.points.push_back({x(h), y(card.deviationAt(h))});
      continue;
    }
    if (curve.points.size() > 1) page.add(curve);
    curve.points.clear();
  }
  if (curve.points.size() > 1) page.add(curve);
  for (const auto& o : card.observations) {
    const draw::Point at{x(o.observed.headingDeg), y(o.observed.deviationDeg)};
    page.add(draw::Ellipse{at, 2.6, 2.6, 0, draw::Pen{0}, o.outlier ? outlierColour : dotColour});
    if (o.outlier) page.add(draw::Ellipse{at, 6, 6, 0, draw::Pen{1.0, outlierColour}});
  }
  const auto& c = card.coefficientsDeg;
  const auto& e = card.standardErrorsDeg;
  std::string line;
  for (int i = 0; i < 5; ++i)
    line += std::string(i ? "   " : "") + "ABCDE"[i] + " " + fixed(c[i], 2, true) + "° ± " +
            fixed(e[i], 2) + "°";
  page.add(draw::Text{{(left + right) / 2, bottom + 58}, line, 9, draw::Anchor::centre});
  page.add(
      draw::Text{{(left + right) / 2, bottom + 74},
                 "deviation = A + B sin h + C cos h + D sin 2h + E cos 2h;  one bearing ± " +
                     fixed(card.residualStandardErrorDeg, 2) + "°;  ringed: " +
                     (card.leftOutCount() > 0 ? "stands out, left out of the card" : "stands out"),
                 9,
                 draw::Anchor::centre});
  draw::Drawing drawing;
  drawing.widthPt = pageWidth;
  drawing.heightPt = pageHeight;
  drawing.title = title;
  drawing.pages.push_back(std::move(page));
  return drawing;
}

}  // namespace tabrelix::cli::compass

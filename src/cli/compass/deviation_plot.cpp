/*
 * Lays out a compass swing and its fitted card as a drawing of one page. The one entry point,
 * deviationCard, writes the title and the swing's particulars, hands the same page to drawTable
 * and drawCurve, then writes the coefficients and notes below the curve. The swing supplies only
 * the particulars; table, curve and coefficients come from the card. Table and curve both ask
 * card.swungAt before card.deviationAt, so neither shows a computed deviation for a head left out.
 * Positions are in points from the shared constants, with y growing down the page.
 */
#include "cli/compass/deviation_plot.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "almanac/time.h"
#include "cli/report_text.h"
#include "core/angle_text.h"
#include "ship/local_frame.h"

namespace tabrelix::cli::compass {

namespace {

// A4 across: the card as a navigator pins it up, the table of heads on the
// left, the curve beside it, the swing's particulars above, the
// coefficients below.
constexpr double pageWidth = 297 * draw::pointsPerMm, pageHeight = 210 * draw::pointsPerMm;
constexpr double margin = 40;
// The table is 180 points wide, so it ends at 220; the gap up to the curve's left edge at 300
// holds the degree labels and the turned axis title.
constexpr double tableLeft = margin, tableTop = 128, rowPt = 14.2;
constexpr double left = 300, right = pageWidth - margin, top = 128, bottom = 430;
constexpr draw::Colour curveColour{0.0, 0.25, 0.7, 1}, dotColour{0.1, 0.1, 0.1, 1},
    outlierColour{0.85, 0.1, 0.1, 1}, gridColour{0.8, 0.8, 0.8, 1},
    unswungColour{0.45, 0.45, 0.45, 1};

// "050°" of a compass head.
std::string headText(double deg) {
  // Rounding comes before the remainder, so 359.6 becomes 360 and then "000°". Takes heads of 0 or
  // more.
  const long whole = std::lround(deg) % 360;
  std::string text = std::to_string(whole);
  // The min keeps the unsigned subtraction from wrapping should the text be longer than three
  // characters; 5 gives "005°".
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text + "°";
}

// "2.3° W" of a deviation, E positive; "0.0°" for none.
std::string deviationText(double deg) {
  // The size is rounded first and the side chosen after, so -0.04 reads "0.0°" with no letter,
  // while -2.3 reads "2.3° W".
  const std::string size = fixed(std::fabs(deg), 1);
  if (size == "0.0") return "0.0°";
  return size + "° " + (deg > 0 ? "E" : "W");
}

// The swing's particulars: when, where and by what it was taken, and the
// variation that parts deviation from error.
std::vector<std::string> particulars(const daysights::CompassSwing& swing) {
  std::vector<std::string> lines;
  const auto& o = swing.observations;
  // With no bearings there is no first or last to dereference below; the caller then simply writes
  // no particulars.
  if (o.empty()) return lines;
  // The bearings need not be in order of time: this finds the earliest and the latest, which are
  // the same one when there is a single bearing.
  const auto [first, last] = std::minmax_element(
      o.begin(), o.end(),
      [](const auto& a, const auto& b) { return a.logged.timeSec < b.logged.timeSec; });
  const std::string from = almanac::formatUtcText(first->logged.timeSec);
  const std::string to = almanac::formatUtcText(last->logged.timeSec);
  // Characters 0 to 9 of the UTC text are the date and 11 to 15 the hours and minutes. The second
  // date is written only when it differs, as in a swing from 23:10 to 00:05.
  std::string when = "Swung " + from.substr(0, 10) + ", " + from.substr(11, 5) + " to " +
                     (to.substr(0, 10) == from.substr(0, 10) ? "" : to.substr(0, 10) + " ") +
                     to.substr(11, 5) + " UTC";
  // Measured between the earliest and the latest DR, not along the track; under one mile the swing
  // is given as one place, otherwise as two.
  const double movedNm =
      tabrelix::ship::distanceNm(tabrelix::ship::LocalFrame(first->dr).offsetOf(last->dr));
  when += movedNm < 1
              ? ", at " + latitudeText(first->dr.latDeg) + " " + longitudeText(first->dr.lonDeg)
              : ", from " + latitudeText(first->dr.latDeg) + " " + longitudeText(first->dr.lonDeg) +
                    " to " + latitudeText(last->dr.latDeg) + " " + longitudeText(last->dr.lonDeg);
  lines.push_back(when + " (DR)");
  std::set<std::string> bodies;
  // Whole tenths make nearly equal variations count as one: 2.31 and 2.34 both become 23. The
  // set's order also puts the most westerly first and the most easterly last.
  std::set<long> variations;  // tenths of a degree
  for (const auto& s : o) {
    bodies.insert(s.logged.body);
    if (s.logged.variationDeg) variations.insert(std::lround(*s.logged.variationDeg * 10));
  }
  std::string by = std::to_string(o.size()) + " bearings of the ";
  std::size_t i = 0;
  // The counter is raised before it is compared with the size, so the last name gets the "and":
  // three bodies read "the Jupiter, the Moon and the Sun".
  for (const std::string& b : bodies)
    by += (i++ == 0 ? "" : i == bodies.size() ? " and the " : ", the ") + b;
  std::string variation = "variation ";
  // Bearings logged without a variation were passed over above, so "not given" means that none had
  // one. Stored tenths -32 and -28 read "3.2° W to 2.8° W".
  if (variations.empty())
    variation += "not given";
  else if (variations.size() == 1)
    variation += deviationText(static_cast<double>(*variations.begin()) / 10);
  else
    variation += deviationText(static_cast<double>(*variations.begin()) / 10) + " to " +
                 deviationText(static_cast<double>(*variations.rbegin()) / 10) + " (by bearing)";
  lines.push_back("by " + by + "; " + variation);
  return lines;
}

// The table of the card for every 15° of compass head, a head the swing
// left out marked so.
void drawTable(draw::Page& page, const daysights::DeviationCard& card) {
  page.add(draw::Text{
      {tableLeft, tableTop - 14}, "Compass head", 9, draw::Anchor::left, draw::Weight::bold});
  page.add(draw::Text{
      {tableLeft + 180, tableTop - 14}, "Deviation", 9, draw::Anchor::right, draw::Weight::bold});
  page.add(draw::Line{{tableLeft, tableTop - 9}, {tableLeft + 180, tableTop - 9}, {0.6}});
  for (int i = 0; i < 24; ++i) {
    // y is the baseline of the row's text: 132 for head 000° and 458.6 for 345°, the last row.
    const double head = 15.0 * i, y = tableTop + 4 + rowPt * i;
    // Every other row is shaded, from 10.2 points above its baseline to 4 below. The band is added
    // before the row's texts so that they can lie over it.
    if (i % 2 == 1)
      page.add(draw::Box{
          {tableLeft, y - rowPt + 4, 180, rowPt}, {0}, draw::Colour{0.94, 0.95, 0.98, 1}});
    page.add(draw::Text{{tableLeft + 22, y}, headText(head), 9, draw::Anchor::left});
    const bool swung = card.swungAt(head);
    page.add(draw::Text{{tableLeft + 180, y},
                        swung ? deviationText(card.deviationAt(head)) : "not swung",
                        9,
                        draw::Anchor::right,
                        draw::Weight::regular,
                        0,
                        swung ? draw::black : unswungColour});
  }
  page.add(draw::Line{
      {tableLeft, tableTop + rowPt * 23 + 8}, {tableLeft + 180, tableTop + rowPt * 23 + 8}, {0.6}});
}

// The curve of the card over the heads swung, each bearing's deviation a
// dot (one that stands out ringed), the grid every 45° of head and every
// degree (or two) of deviation.
void drawCurve(draw::Page& page, const daysights::DeviationCard& card) {
  // Starting at one degree keeps the scale from collapsing when the deviations are tiny: the span
  // is then 2, and y never divides by zero.
  double most = 1.0;
  for (int h = 0; h <= 360; ++h)
    if (card.swungAt(h)) most = std::max(most, std::fabs(card.deviationAt(h)));
  // Outliers count too, so that their dots stay inside the frame.
  for (const auto& o : card.observations) most = std::max(most, std::fabs(o.observed.deviationDeg));
  // Leaves at least half a degree of room and ends on a whole degree: 3.2 gives 4, 3.6 gives 5.
  const double span = std::ceil(most + 0.5);
  const auto x = [](double head) { return left + (right - left) * head / 360.0; };
  // East is up: +span falls on top, -span on bottom, and zero midway, at 279.
  const auto y = [&](double dev) { return top + (bottom - top) * (span - dev) / (2 * span); };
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
    // headText would turn 360 into "000°", so the right-hand end is written out.
    page.add(draw::Text{{x(h), bottom + 16},
                        h == 360 ? std::string("360°") : headText(h),
                        9,
                        draw::Anchor::centre});
  }
  page.add(draw::Text{{(left + right) / 2, bottom + 32}, "compass head", 10, draw::Anchor::centre});
  page.add(draw::Text{{left - 46, (top + bottom) / 2},
                      "deviation",
                      10,
                      draw::Anchor::centre,
                      draw::Weight::regular,
                      -90});
  // Across a stretch with no bearing the card is a guess, and is left blank.
  draw::Polyline curve;
  curve.pen = draw::Pen{1.6, curveColour};
  // Each unswung head ends the piece of curve gathered so far, and the next swung head starts
  // another with the same pen. Without the break a straight line would bridge the gap. A piece of
  // one point makes no line and is dropped.
  for (int h = 0; h <= 360; ++h) {
    if (card.swungAt(h)) {
      curve.points.push_back({x(h), y(card.deviationAt(h))});
      continue;
    }
    if (curve.points.size() > 1) page.add(curve);
    curve.points.clear();
  }
  // The last piece has no gap after it to end it, so it is added here.
  if (curve.points.size() > 1) page.add(curve);
  for (const auto& o : card.observations) {
    const draw::Point at{x(o.observed.headingDeg), y(o.observed.deviationDeg)};
    page.add(draw::Ellipse{at, 2.6, 2.6, 0, draw::Pen{0}, o.outlier ? outlierColour : dotColour});
    if (o.outlier) page.add(draw::Ellipse{at, 6, 6, 0, draw::Pen{1.0, outlierColour}});
  }
}

}  // namespace

draw::Drawing deviationCard(const daysights::CompassSwing& swing,
                            const daysights::DeviationCard& card, const std::string& title) {
  draw::Page page;
  page.add(draw::Text{{margin, 44}, title, 16, draw::Anchor::left, draw::Weight::bold});
  // The particulars are either no lines or two, so the formula's line falls at 64 or 90, clear of
  // the table's headings at 114.
  double y = 64;
  for (const std::string& line : particulars(swing)) {
    page.add(draw::Text{{margin, y}, line, 9, draw::Anchor::left});
    y += 13;
  }
  page.add(draw::Text{{margin, y},
                      "deviation = A + B sin h + C cos h + D sin 2h + E cos 2h, h the compass "
                      "head; E positive; magnetic = compass + deviation",
                      9,
                      draw::Anchor::left});
  drawTable(page, card);
  drawCurve(page, card);
  const auto& c = card.coefficientsDeg;
  const auto& e = card.standardErrorsDeg;
  std::string line;
  // The coefficients and their errors run in the order A to E, matching the terms of the formula
  // printed above; each value carries its sign.
  for (int i = 0; i < 5; ++i)
    line += std::string(i ? "   " : "") + "ABCDE"[i] + " " + fixed(c[i], 2, true) + "° ± " +
            fixed(e[i], 2) + "°";
  const double below = bottom + 62;
  page.add(draw::Text{{left, below}, line, 9, draw::Anchor::left});
  const int leftOut = card.leftOutCount();
  page.add(draw::Text{{left, below + 14},
                      "one bearing ± " + fixed(card.residualStandardErrorDeg, 2) +
                          "°; a ringed dot stands out" +
                          (leftOut > 0 ? ", left out of the card: take it again" : ""),
                      9,
                      draw::Anchor::left});
  // Arcs are joined by commas; headText wraps at north, so one ending at 360 reads "to 000°".
  if (!card.unswung.empty()) {
    std::string arcs;
    for (std::size_t i = 0; i < card.unswung.size(); ++i)
      arcs += std::string(i ? ", " : "") + headText(card.unswung[i].fromDeg) + " to " +
              headText(card.unswung[i].toDeg);
    page.add(draw::Text{{left, below + 28},
                        "not swung: " + arcs + " (the card is a guess there, and left blank)",
                        9,
                        draw::Anchor::left,
                        draw::Weight::regular,
                        0,
                        unswungColour});
  }
  draw::Drawing drawing;
  drawing.widthPt = pageWidth;
  drawing.heightPt = pageHeight;
  drawing.title = title;
  drawing.pages.push_back(std::move(page));
  return drawing;
}

}  // namespace tabrelix::cli::compass

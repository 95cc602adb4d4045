// The blank forms: text where a form is lines to fill in, shapes where it
// is ruled or drawn.
#include "cli/book/blank_forms.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/angles.h"

namespace tabrelix::cli::book {

namespace {

using draw::Anchor;
using draw::Line;
using draw::Point;
using draw::Text;

// Builds three blank pages for working by hand: a sight-reduction form made of text, and a sight
// log and a plotting sheet drawn to the size of the paper. Each starts from formPage, which sets
// the headings and the drawing kind; the work form then switches to text, while the other two add
// a few lines of instructions and a shared list of shapes. Coordinates are in points, with y
// growing down the page.
constexpr double kMargin = 54;
constexpr double kBodyTop = 120;  // below the page's title
const draw::Pen kRule{0.5};
const draw::Pen kFaint{0.3, {0.6, 0.6, 0.6, 1}};

BookPage formPage(std::string right, std::string title) {
  BookPage page;
  page.kind = PageKind::drawing;
  page.headLeft = "BLANK FORMS";
  page.headRight = std::move(right);
  page.title = std::move(title);
  return page;
}

}  // namespace

BookPage workFormPage() {
  BookPage page = formPage("H.O. 208 work form", "H.O. 208 WORK FORM");
  page.kind = PageKind::text;
  // Ten characters long, and the spaces in the lines below are counted for it: another length
  // would push the right-hand fields out of line with each other.
  const std::string blank = "__________";
  page.lines = {
      "Body ______________   Date ____________   UT ___h ___m ___s",
      "",
      " Hs     = " + blank + "   IE corr = ______   Dip = ______   Ha = " + blank,
      " Corr   = ______   Add'l = ______   Ho = " + blank,
      "",
      " GHA (hour)  = " + blank + "   Dec (hour) = " + blank + "   v ____  d ____",
      " Increment   = " + blank + "   d corr     = ______",
      " v corr / SHA= " + blank,
      "",
      " AP Lat = " + blank + "          DR Lat = " + blank,
      " AP Lon = " + blank + "          DR Lon = " + blank,
      " Dec    = " + blank + "          Ho     = " + blank,
      " GHA    = " + blank + "          LHA    = " + blank + "    t  = " + blank,
      "",
      "TABLE I  ENTRY: Lat = ____,  t = ____,  GIVES: b, A, C, Z'",
      "Dec = " + blank + "        A = ______",
      "  b = " + blank + "        B = ______",
      "      ------------            -------",
      "d+b = " + blank + "      A+B = ______",
      "",
      "TABLE II ENTRY: d+b = " + blank + ", GIVES: B, D",
      "TABLE II ENTRY: A+B = ______,  GIVES: Hc = " + blank,
      "",
      "TABLE II ENTRY: C+D = ______,  GIVES: Z\" = ______",
      "  C = ______             Z' = ______",
      "  D = ______             Z\" = ______",
      "      -------                 ---------",
      "C+D = ______             Z  = ________,  Zn = ______",
      "CORR: C+D > 10,000, take off 10,000",
      "",
      "Intercept = Ho - Hc = ______ NM  Toward / Away,  plot the LOP from the AP",
      "",
      "The rules of naming and combining are on the page WORKING A SIGHT and in the",
      "H.O. 208 book; Z' is named as b, Z\" as d+b (contrary above 90 degrees).",
  };
  return page;
}

BookPage sightLogPage(const draw::PaperSize& paper) {
  BookPage page = formPage("sight log", "SIGHT LOG");
  page.lines = {"dr_lat ____________  dr_lon ____________  dr_time (UTC) __________________",
                "course_deg ______  speed_kn ______  eye_m ______  ie_min ______ on/off",
                "temp_c ______  pressure_hpa ______", "",
                "The columns as tabrelix fix reads them: one sight a row, the time in UTC."};
  auto shapes = std::make_shared<std::vector<draw::Shape>>();
  const double left = kMargin, right = paper.widthPt - kMargin;
  // The 110 points between the body's top and the table leave room for the five lines of text
  // above it.
  const double top = kBodyTop + 110, rowHeight = 22;
  // Six edges bound five columns, so this array must stay one longer than `names`. On 595-point
  // paper the ruled width is 487, and the "hs" column begins at 54 + 0.52 * 487, about 307.
  const double columns[] = {0, 0.22, 0.52, 0.70, 0.80, 1.0};  // shares of the width
  const char* names[] = {"body", "time_utc", "hs", "limb", "note"};
  // Truncated to whole rows, which keeps the last rule at least 90 points above the paper's foot.
  // On paper 842 points high, 522 / 22 gives 23 rows: one for the names and 22 for sights.
  const int rows = static_cast<int>((paper.heightPt - 90 - top) / rowHeight);
  for (int r = 0; r <= rows; ++r) {
    const double y = top + r * rowHeight;
    // The first two rules frame the row of names and are drawn darker than those between the
    // sights.
    shapes->push_back(Line{{left, y}, {right, y}, r <= 1 ? kRule : kFaint});
  }
  for (std::size_t c = 0; c < std::size(columns); ++c) {
    const double x = left + columns[c] * (right - left);
    // Ends at the last horizontal rule, not at the margin, so that the grid closes.
    shapes->push_back(Line{{x, top}, {x, top + rows * rowHeight}, kRule});
    // The last edge closes the table and has no column to its right to name.
    if (c < std::size(names))
      shapes->push_back(
          Text{{x + 4, top + rowHeight - 7}, names[c], 9, Anchor::left, draw::Weight::bold});
  }
  page.shapes = std::move(shapes);
  return page;
}

BookPage plottingSheetPage(const draw::PaperSize& paper) {
  BookPage page = formPage("universal plotting sheet", "UNIVERSAL PLOTTING SHEET");
  page.lines = {"Label the middle parallel with the mid-latitude L, the others 30' above and",
                "below it. For the meridians, mark L on the rose each side of the central",
                "meridian and draw a meridian through each mark: they lie 30' of longitude",
                "from it. Distances and latitudes from the scale of the central meridian."};
  auto shapes = std::make_shared<std::vector<draw::Shape>>();
  const double cx = paper.widthPt / 2;
  // The cap of 230 takes effect on paper from 568 points wide; on narrower paper the rose reaches
  // just to the margins, for instance 156 on 420 points.
  const double radius = std::min(paper.widthPt / 2 - kMargin, 230.0);
  // Hung from the top by the radius, so the central meridian, reaching 1.15 radii up, starts below
  // the instructions. At a radius of 230 the centre is at 436 and the meridian runs from 171.5 to
  // 700.5.
  const double cy = kBodyTop + 40 + 1.2 * radius;
  shapes->push_back(draw::Ellipse{{cx, cy}, radius, radius, 0, kRule, std::nullopt});
  for (int deg = 0; deg < 360; ++deg) {
    // Compass angles: sine gives x and minus cosine gives y, so 0 is at the top and the degrees
    // run clockwise, with 90 at the right.
    const double a = toRadians(deg);
    // The order of the tests matters, as every multiple of 10 is also one of 5. The longest tick
    // is 12 points, which leaves the labels, set 22 points in from the circle, clear of it.
    const double length = deg % 10 == 0 ? 12 : deg % 5 == 0 ? 8 : 4;
    const Point outer{cx + radius * std::sin(a), cy - radius * std::cos(a)};
    const Point inner{cx + (radius - length) * std::sin(a), cy - (radius - length) * std::cos(a)};
    shapes->push_back(Line{outer, inner, kRule});
    if (deg % 10 == 0) {
      shapes->push_back(
          Text{{cx + (radius - 22) * std::sin(a), cy - (radius - 22) * std::cos(a) + 3},
               std::to_string(deg),
               7,
               Anchor::centre});
    }
  }
  // The parallels, 30' apart (the rose's radius), and the central meridian.
  for (int k = -1; k <= 1; ++k) {
    // k = -1 is the upper parallel, because y grows downwards. The outer two touch the rose at its
    // top and bottom, so one radius stands for 30' of latitude.
    const double y = cy + k * radius;
    shapes->push_back(Line{{kMargin, y}, {paper.widthPt - kMargin, y}, kRule});
  }
  shapes->push_back(Line{{cx, cy - 1.15 * radius}, {cx, cy + 1.15 * radius}, kRule});
  // The scale of minutes of latitude (and miles) along the central meridian.
  for (int minute = -30; minute <= 30; ++minute) {
    // Shares the parallels' scale, so the marks at 30 and -30 fall on the outer two: at a radius
    // of 230, minute 15 lies 115 points above the centre. A change to the parallels' spacing must
    // be made here as well.
    const double y = cy - minute * radius / 30.0;
    const double length = minute % 10 == 0 ? 10 : minute % 5 == 0 ? 7 : 4;
    shapes->push_back(Line{{cx - length, y}, {cx + length, y}, kRule});
  }
  page.shapes = std::move(shapes);
  return page;
}

}  // namespace tabrelix::cli::book

// The book set on paper: the thin rules that part a table's rows in fives
// (placed from the page's own text), and the contents' links.
#include "cli/book/book_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/drawing.h"

namespace tabrelix::cli::book {
namespace {

// The baselines of the page's texts by their first word, top to bottom.
struct Row {
  double baseline;
  std::string firstWord;
};
std::vector<Row> textRows(const draw::Page& page) {
  std::vector<Row> rows;
  for (const draw::Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<draw::Text>(&shape)) {
      const std::size_t start = text->utf8.find_first_not_of(' ');
      const std::size_t end = text->utf8.find(' ', start);
      rows.push_back({text->at.yPt, text->utf8.substr(start, end - start)});
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.baseline < b.baseline; });
  return rows;
}

// The heights of the lines drawn across the page's rows (not the running
// head's rule at the top).
std::vector<double> ruleHeights(const draw::Page& page, double below) {
  std::vector<double> ys;
  for (const draw::Shape& shape : page.shapes) {
    if (const auto* line = std::get_if<draw::Line>(&shape); line && line->from.yPt > below) {
      EXPECT_EQ(line->from.yPt, line->to.yPt);
      ys.push_back(line->from.yPt);
    }
  }
  return ys;
}

TEST(BookLayout, ARuleFollowsEveryRowNumberedFourOrNineButTheLast) {
  const Book book = composeBook({}, {"tabrelix 9.9", {"a rule"}, {"a figure"}, 60});
  const draw::Drawing drawing = drawBook(book, draw::a4Paper, planText(draw::a4Paper, 20));
  struct Case {
    std::size_t pageIndex;
    std::vector<int> rowsAbove;  // the row numbers a rule stands under
  };
  const Case cases[] = {
      {2, {4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59, 64}},        // Table I t = 0: 0 to 65
      {2 + 90 + 30, {69, 74, 79, 84, 89}},                            // Table I-A: 66 to 90
      {2 + 180 + 7, {4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59}},  // Table II: minutes 0 to 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageIndex);
    const draw::Page& page = drawing.pages[c.pageIndex];
    const std::vector<Row> rows = textRows(page);
    std::vector<int> above;
    // rows[0] and rows[1] are the running head; the rule under it is not counted.
    for (double y : ruleHeights(page, rows[2].baseline)) {
      // The rule lies between two rows' baselines, nearer the lower row's
      // top than its baseline: in the gap, crossing no figure.
      const auto next =
          std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.baseline > y; });
      ASSERT_TRUE(next != rows.begin() && next != rows.end());
      const double pitch = next->baseline - (next - 1)->baseline;
      EXPECT_GT(next->baseline - y, 0.5 * pitch);
      above.push_back(std::stoi((next - 1)->firstWord));
      EXPECT_EQ(std::stoi(next->firstWord), above.back() + 1);
    }
    EXPECT_EQ(above, c.rowsAbove);
  }
}

TEST(BookLayout, EachContentsLineIsALinkToItsPageAndTheOutlineFollowsTheBook) {
  const Book book = composeBook({}, {"tabrelix 9.9", {"a rule"}, {"a figure"}, 60});
  const draw::Drawing drawing = drawBook(book, draw::a4Paper, planText(draw::a4Paper, 20));
  const std::vector<draw::Link>& links = drawing.pages[1].links;
  ASSERT_EQ(links.size(), book.entries.size());
  for (std::size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i].targetPage + 1, std::size_t(book.entries[i].firstPage));
    if (i == 0) continue;
    // One under the other, not overlapping.
    EXPECT_LE(links[i - 1].area.topPt + links[i - 1].area.heightPt, links[i].area.topPt + 1e-9);
  }
  ASSERT_EQ(drawing.outline.size(), book.outline.size());
  EXPECT_EQ(drawing.outline.size(), 1u + 3 * (1 + 9 + 90) + 2);
  EXPECT_EQ(drawing.outline[1].title, "Table I, latitudes 0\u00B0 to 65\u00B0");
  EXPECT_EQ(drawing.outline[3].title, "t = 0\u00B0");
  EXPECT_EQ(drawing.outline[3].page, 2u);
  EXPECT_EQ(drawing.info.creator, "tabrelix 9.9");
}

}  // namespace
}  // namespace tabrelix::cli::book

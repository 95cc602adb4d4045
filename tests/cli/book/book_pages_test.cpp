// The book's pages before drawing: the order and numbering of the parts, and
// the appendix split over pages without losing or repeating a line.
#include "cli/book/book_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tabrelix::cli::book {
namespace {

// Numbered lines "rule 1", "rule 2", ... standing for a text.
std::vector<std::string> numbered(const std::string& name, int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(name + " " + std::to_string(i));
  return lines;
}

TEST(BookPages, AppendixLinesFillThePagesInOrderWithTheTitleTakingTwo) {
  const std::vector<std::string> rules = numbered("rule", 27);
  const std::vector<std::string> accuracy = numbered("figure", 125);
  struct Case {
    int linesPerPage;
    int rulesPages;     // ceil((27 + 2) / linesPerPage)
    int accuracyPages;  // ceil((125 + 2) / linesPerPage)
  };
  for (const Case& c : {Case{3, 10, 43}, Case{10, 3, 13}, Case{29, 1, 5}, Case{30, 1, 5},
                        Case{127, 1, 1}, Case{126, 1, 2}}) {
    SCOPED_TRACE(c.linesPerPage);
    const Book book = composeBook({}, {"tabrelix 9.9",
                                       {rules.begin(), rules.end()},
                                       {accuracy.begin(), accuracy.end()},
                                       c.linesPerPage});
    ASSERT_EQ(book.pages.size(), std::size_t(2 + kTablePageCount + c.rulesPages + c.accuracyPages));
    std::vector<std::string> seen;
    for (std::size_t i = 2 + kTablePageCount; i < book.pages.size(); ++i) {
      const BookPage& page = book.pages[i];
      EXPECT_LE(page.lines.size() + (page.title.empty() ? 0 : 2), std::size_t(c.linesPerPage));
      seen.insert(seen.end(), page.lines.begin(), page.lines.end());
    }
    std::vector<std::string> both = rules;
    both.insert(both.end(), accuracy.begin(), accuracy.end());
    EXPECT_EQ(seen, both);
    // The contents' last two entries: the appendices, where their titles stand.
    const ContentsEntry& b = book.entries.back();
    EXPECT_EQ(b.firstPage, 3 + kTablePageCount + c.rulesPages);
    EXPECT_EQ(book.pages[std::size_t(b.firstPage - 1)].title, "Accuracy of the tables");
  }
}

TEST(BookPages, PartsInOrderNumberedFromTheTitlePage) {
  const Book book = composeBook({false, true}, {"tabrelix 9.9", {"one rule"}, {"one figure"}, 60});
  ASSERT_EQ(book.pages.size(), std::size_t(2 + kTablePageCount + 2));
  EXPECT_EQ(book.pages[0].kind, PageKind::title);
  const auto& title = book.pages[0].lines;
  EXPECT_NE(std::find(title.begin(), title.end(), "computed by tabrelix 9.9"), title.end());
  EXPECT_EQ(book.pages[1].kind, PageKind::contents);
  for (std::size_t i = 0; i < book.pages.size(); ++i) EXPECT_EQ(book.pages[i].number, int(i) + 1);
  // Table I t = 0, Table I-A t = 89, Table II 45 (read up as 134): heads and rows.
  EXPECT_EQ(book.pages[2].headRight, "t = 0\u00B0");
  EXPECT_EQ(book.pages[2].lines.size(), 3u + 66u);
  EXPECT_EQ(book.pages[2 + 90 + 89].headLeft, "TABLE I-A   Latitudes 66\u00B0 to 90\u00B0");
  EXPECT_EQ(book.pages[2 + 90 + 89].lines.size(), 3u + 25u);
  EXPECT_EQ(book.pages[2 + 180 + 45].headRight, "d+b = 45\u00B0 down, 134\u00B0 up");
  EXPECT_EQ(book.pages[2 + 180 + 45].lines.size(), 4u + 61u);
  EXPECT_TRUE(book.pages[2 + 180 + 45].footer.empty());  // the 5th edition has none
}

}  // namespace
}  // namespace tabrelix::cli::book

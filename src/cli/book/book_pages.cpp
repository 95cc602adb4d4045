// The book's pages in order: title, contents, Tables I, I-A and II, and the
// appendix, each numbered, with the contents pointing at them.
#include "cli/book/book_pages.h"

#include <algorithm>
#include <utility>

#include "core/cp437.h"
#include "core/utf8.h"

namespace tabrelix::cli::book {

namespace {

constexpr int kPageAngles = 90;             // t 0 to 89, and Table II's degrees 0 to 89
constexpr int kContentsRun = 10;            // the contents names a page every 10 degrees
constexpr std::size_t kContentsWidth = 64;  // characters, up to the page number
constexpr int kRowsBetweenRules = 5;        // a table's rows are ruled off in fives
constexpr std::string_view kDegree = "\u00B0";

// A whole number of degrees as the book's own labels show it.
std::string degrees(int n) {
  return std::to_string(n) + std::string(kDegree);
}

// The table engine's lines (code page 437) as UTF-8.
std::vector<std::string> utf8Lines(const std::vector<std::string>& cells) {
  std::vector<std::string> lines;
  lines.reserve(cells.size());
  for (const std::string& row : cells) lines.push_back(rowToUtf8(row));
  return lines;
}

std::string tableIHead(LatitudeRange lats, bool partA) {
  return std::string(partA ? "TABLE I-A" : "TABLE I") + "   Latitudes " + degrees(lats.first) +
         " to " + degrees(lats.last);
}

// Table I or I-A as the outline names it.
std::string tableIBookmark(LatitudeRange lats, bool partA) {
  return std::string(partA ? "Table I-A" : "Table I") + ", latitudes " + degrees(lats.first) +
         " to " + degrees(lats.last);
}

// A table page: its running head, the engine's heading and rows as its
// lines, and the engine's footer at its foot. The rows stand for the whole
// numbers from firstRow up (latitudes or minutes), one each; a thin rule
// follows every row whose number ends in 4 or 9, as in printed tables.
BookPage tablePage(std::string headLeft, std::string headRight, const PageText& text,
                   int firstRow) {
  BookPage page{PageKind::table, std::move(headLeft), std::move(headRight), {}, {}, {}, 0};
  page.lines = utf8Lines(text.heading);
  for (std::string& row : utf8Lines(text.rows)) page.lines.push_back(std::move(row));
  page.footer = utf8Lines(text.footer);
  page.headingLines = text.heading.size();
  for (std::size_t r = 0; r + 1 < text.rows.size(); ++r) {
    if ((firstRow + static_cast<int>(r)) % kRowsBetweenRules == kRowsBetweenRules - 1) {
      page.rulesAfter.push_back(text.heading.size() + r);
    }
  }
  return page;
}

// One Table I or I-A page.
BookPage tableIPage(int t, LatitudeRange lats, bool partA, PageStyle style) {
  return tablePage(tableIHead(lats, partA), "t = " + degrees(t), tableIPageText(t, lats, style),
                   lats.first);
}

// One Table II page: read down for n degrees, up for 179 - n.
BookPage tableIIPage(int n, PageStyle style) {
  return tablePage("TABLE II", "d+b = " + degrees(n) + " down, " + degrees(179 - n) + " up",
                   tableIIPageText(n, style), 0);
}

// Appends the pages of one table, with its contents entries (the table and
// one entry for every run of ten page angles) and its bookmarks (the table,
// its runs, and each page by its running head's angle).
template <typename MakePage>
void addTable(Book& book, const std::string& title, const std::string& outlineTitle,
              const std::string& runName, MakePage makePage) {
  const auto next = [&] { return static_cast<int>(book.pages.size()) + 1; };
  book.entries.push_back({0, title, next()});
  book.outline.push_back({0, outlineTitle, next()});
  for (int a = 0; a < kPageAngles; ++a) {
    if (a % kContentsRun == 0) {
      const std::string run = runName + degrees(a) + " to " + degrees(a + kContentsRun - 1);
      book.entries.push_back({1, run, next()});
      book.outline.push_back({1, run, next()});
    }
    BookPage page = makePage(a);
    book.outline.push_back({2, page.headRight, next()});
    book.pages.push_back(std::move(page));
  }
}

// Appends an appendix: its title over the first page's lines, and as many
// pages as the lines need.
void addAppendix(Book& book, char letter, const std::string& title,
                 const std::vector<std::string_view>& text, int linesPerPage) {
  const std::string head = "APPENDIX " + std::string(1, letter);
  const int first = static_cast<int>(book.pages.size()) + 1;
  book.entries.push_back({0, head + ". " + title, first});
  book.outline.push_back({0, "Appendix " + std::string(1, letter) + ". " + title, first});
  linesPerPage = std::max(linesPerPage, 3);  // room for the title and a line, always
  std::size_t next = 0;
  do {
    BookPage page{PageKind::text, head, title, next == 0 ? title : "", {}, {}, 0};
    const std::size_t room = static_cast<std::size_t>(linesPerPage - (next == 0 ? 2 : 0));
    for (std::size_t k = 0; k < room && next < text.size(); ++k) {
      page.lines.emplace_back(text[next++]);
    }
    book.pages.push_back(std::move(page));
  } while (next < text.size());
}

// The layout of the pages in words, as the title page gives it.
std::string layoutName(PageStyle style) {
  std::string layout = style.sixthEdition ? "6th edition layout" : "5th edition layout";
  if (style.extraDecimal) layout += ", one decimal more in A, B, C, D, Z' and Z Corr.";
  return layout;
}

// The title page's lines.
BookPage titlePage(PageStyle style, std::string_view version) {
  const std::string layout = layoutName(style);
  return {PageKind::title,
          {},
          {},
          {},
          {"TABRELIX",
           "",
           "The H.O. 208 Tables",
           "Tables I, I-A and II",
           "",
           "for sight reduction by the intercept method",
           "",
           layout,
           "",
           "computed by " + std::string(version),
           "",
           "",
           "What this book holds:",
           "Tables I, I-A and II, the rules of the method",
           "and the accuracy of the tables.",
           "",
           "What it does not hold: the almanac's daily pages,",
           "the increments and corrections, the altitude",
           "corrections. With it alone a sight is reduced",
           "from a GHA, a declination and an Ho found",
           "elsewhere; tabrelix book --voyage prints those",
           "pages for the days of a voyage."},
          {},
          0};
}

}  // namespace

void addHo208Tables(Book& book, PageStyle style) {
  addTable(book, tableIHead(kTableILatitudes, false), tableIBookmark(kTableILatitudes, false),
           "t = ", [&](int t) { return tableIPage(t, kTableILatitudes, false, style); });
  addTable(book, tableIHead(kTableIALatitudes, true), tableIBookmark(kTableIALatitudes, true),
           "t = ", [&](int t) { return tableIPage(t, kTableIALatitudes, true, style); });
  addTable(book,
           "TABLE II   d+b " + degrees(0) + " to " + degrees(89) + " read down, " + degrees(90) +
               " to " + degrees(179) + " read up",
           "Table II, d+b " + degrees(0) + " to " + degrees(179),
           "d+b = ", [&](int n) { return tableIIPage(n, style); });
}

BookPage contentsPage(const std::vector<ContentsEntry>& entries) {
  BookPage page{PageKind::contents, {}, {}, "CONTENTS", {}, {}, 0};
  for (const ContentsEntry& e : entries) {
    if (e.level == 0 && !page.lines.empty()) page.lines.emplace_back();
    page.links.push_back({page.lines.size(), e.firstPage});
    std::string line = (e.level == 0 ? "" : "    ") + e.title + " ";
    while (utf8CharacterCount(line) < kContentsWidth) line += '.';
    std::string number = std::to_string(e.firstPage);
    line += std::string(5 - number.size(), ' ') + number;
    page.lines.push_back(std::move(line));
  }
  return page;
}

Book composeBook(PageStyle style, const BookMatter& matter) {
  Book book;
  book.title = "The H.O. 208 Tables, computed by " + std::string(matter.version);
  book.author = "The TABRELIX developers";
  book.subject = "H.O. 208 Tables I, I-A and II for sight reduction by the intercept method, " +
                 layoutName(style);
  book.keywords =
      "celestial navigation, sight reduction, intercept method, H.O. 208, nautical tables";
  book.creator = std::string(matter.version);
  book.pages.push_back(titlePage(style, matter.version));
  book.pages.emplace_back();  // the contents, once the page numbers are known
  book.outline.push_back({0, "Contents", 2});
  addHo208Tables(book, style);
  addAppendix(book, 'A', "The rules of the method", matter.rules, matter.textLinesPerPage);
  addAppendix(book, 'B', "Accuracy of the tables", matter.accuracy, matter.textLinesPerPage);
  book.pages[1] = contentsPage(book.entries);
  for (std::size_t i = 0; i < book.pages.size(); ++i)
    book.pages[i].number = static_cast<int>(i) + 1;
  return book;
}

}  // namespace tabrelix::cli::book

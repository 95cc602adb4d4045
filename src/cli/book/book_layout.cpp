// The book's pages set on the paper in the embedded monospaced font.
#include "cli/book/book_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/utf8.h"
#include "draw/render.h"

namespace tabrelix::cli::book {

namespace {

using draw::Anchor;
using draw::Text;
using draw::Weight;

// The page's frame, in points.
constexpr double kSideMargin = 54;      // 3/4 inch left and right
constexpr double kTopMargin = 36;       // to the running head's cap line
constexpr double kBottomMargin = 36;    // below the page number's baseline
constexpr double kHeadSize = 9;         // running head and page number
constexpr double kHeadRuleGap = 5;      // running head baseline to its rule
constexpr double kBodyGap = 14;         // rule to the body's first cap line
constexpr double kNumberGap = 16;       // body's last baseline to the page number's
constexpr double kLeading = 1.18;       // line spacing, in type sizes
constexpr double kMaxTableSize = 10.5;  // table type, at most
constexpr double kMaxTextSize = 10;     // contents and appendix type, at most
// The font's figures stand this high over the baseline, and its letters
// reach this far above and below it, in type sizes.
constexpr double kFigureHeight = 0.73;
constexpr double kAscent = 0.93;
constexpr double kDescent = 0.24;
// The thin rule under every fifth row of a table, light enough to guide the
// eye along a row without standing out from the figures.
const draw::Pen kRowRule{0.3, {0.55, 0.55, 0.55, 1}};

// The body's top and bottom (baselines live between them), in points.
double bodyTop() {
  return kTopMargin + kHeadSize + kHeadRuleGap + kBodyGap;
}
double bodyBottom(const draw::PaperSize& paper) {
  return paper.heightPt - kBottomMargin - kNumberGap;
}

// The largest type size, at most `most`, that fits `lines` lines of
// `columns` characters in the body; `advance` is the font's character
// advance per point of type size.
double fittingSize(const draw::PaperSize& paper, std::size_t lines, std::size_t columns,
                   double advance, double most) {
  const double byHeight = (bodyBottom(paper) - bodyTop()) / (kLeading * double(lines - 1) + 1);
  const double byWidth = (paper.widthPt - 2 * kSideMargin) / (advance * double(columns));
  return std::min({most, byHeight, byWidth});
}

// The running head, its rule, and the page number.
void addFrame(draw::Page& out, const BookPage& page, const draw::PaperSize& paper) {
  const double base = kTopMargin + kHeadSize;
  if (!page.headLeft.empty() || !page.headRight.empty()) {
    out.add(Text{{kSideMargin, base}, page.headLeft, kHeadSize, Anchor::left, Weight::bold});
    out.add(Text{{paper.widthPt - kSideMargin, base}, page.headRight, kHeadSize, Anchor::right});
    const double rule = base + kHeadRuleGap;
    out.add(draw::Line{{kSideMargin, rule}, {paper.widthPt - kSideMargin, rule}, {0.4}});
  }
  if (page.kind != PageKind::title) {
    out.add(Text{{paper.widthPt / 2, paper.heightPt - kBottomMargin},
                 std::to_string(page.number),
                 kHeadSize,
                 Anchor::centre});
  }
}

// Lines in one column from the left edge x, the first baseline at y.
void addLines(draw::Page& out, const std::vector<std::string>& lines, double x, double y,
              double size) {
  for (const std::string& line : lines) {
    if (!line.empty()) out.add(Text{{x, y}, line, size});
    y += size * kLeading;
  }
}

// The tallest table page (heading, rows and footer) and the widest table line.
struct TableExtent {
  std::size_t lines = 1;
  std::size_t columns = 1;
};
TableExtent tableExtent(const Book& book, int group) {
  TableExtent e;
  for (const BookPage& p : book.pages) {
    if (p.kind != PageKind::table || p.sizeGroup != group) continue;
    e.lines = std::max(e.lines, p.lines.size() + p.footer.size());
    for (const auto* part : {&p.lines, &p.footer}) {
      for (const std::string& l : *part) e.columns = std::max(e.columns, utf8CharacterCount(l));
    }
  }
  return e;
}

// The columns from the first character of any of the rows to the end of
// the longest: where a rule across them starts and ends.
struct ColumnSpan {
  std::size_t first = 0;
  std::size_t end = 0;
};
ColumnSpan rowSpan(const BookPage& page) {
  ColumnSpan span{std::string::npos, 0};
  for (std::size_t i = page.headingLines; i < page.lines.size(); ++i) {
    const std::string& l = page.lines[i];
    const std::size_t lead = l.find_first_not_of(' ');
    if (lead == std::string::npos) continue;
    span.first = std::min(span.first, lead);  // leading blanks are one byte each
    span.end = std::max(span.end, utf8CharacterCount(l));
  }
  if (span.first == std::string::npos) span.first = 0;
  return span;
}

// A thin rule in the space between each row of page.rulesAfter and the row
// under it, across the rows' columns; nothing here is text.
void addRowRules(draw::Page& out, const BookPage& page, double x, double firstBaseline, double size,
                 double advance) {
  if (page.rulesAfter.empty()) return;
  const ColumnSpan span = rowSpan(page);
  const double left = x + advance * size * double(span.first);
  const double right = x + advance * size * double(span.end);
  const double drop = size * (kLeading - kFigureHeight) / 2;  // midway to the next row's figures
  for (std::size_t line : page.rulesAfter) {
    const double y = firstBaseline + double(line) * size * kLeading + drop;
    out.add(draw::Line{{left, y}, {right, y}, kRowRule});
  }
}

// A table page: the block centred across the page by its widest line, the
// heading and rows from the top, the footer lines in the last slots.
void addTablePage(draw::Page& out, const BookPage& page, const draw::PaperSize& paper,
                  const TableExtent& extent, double size, double advance) {
  const double x = (paper.widthPt - advance * size * double(extent.columns)) / 2;
  addLines(out, page.lines, x, bodyTop() + size, size);
  addRowRules(out, page, x, bodyTop() + size, size, advance);
  const double footerSlot = double(extent.lines - page.footer.size());
  addLines(out, page.footer, x, bodyTop() + size + footerSlot * size * kLeading, size);
}

// A contents or appendix page: the title in bold, a blank line, the lines;
// each linked line clickable from its first character to its last.
void addTextPage(draw::Page& out, const BookPage& page, const TextPlan& text, double advance) {
  double y = bodyTop() + text.sizePt;
  if (!page.title.empty()) {
    out.add(Text{{kSideMargin, y}, page.title, text.sizePt, Anchor::left, Weight::bold});
    y += 2 * text.sizePt * kLeading;
  }
  addLines(out, page.lines, kSideMargin, y, text.sizePt);
  for (const LineLink& link : page.links) {
    const double baseline = y + double(link.line) * text.sizePt * kLeading;
    const double width = advance * text.sizePt * double(utf8CharacterCount(page.lines[link.line]));
    out.links.push_back(
        {{kSideMargin, baseline - kAscent * text.sizePt, width, (kAscent + kDescent) * text.sizePt},
         static_cast<std::size_t>(link.page - 1)});
  }
}

// The title page: the first line large, the rest under it, all centred.
void addTitlePage(draw::Page& out, const BookPage& page, const draw::PaperSize& paper) {
  double y = paper.heightPt / 3;
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    const double size = i == 0 ? 32 : 14;
    if (!page.lines[i].empty()) {
      out.add(Text{{paper.widthPt / 2, y},
                   page.lines[i],
                   size,
                   Anchor::centre,
                   i == 0 ? Weight::bold : Weight::regular});
    }
    y += (i == 0 ? 1.6 : kLeading) * size;
  }
}

}  // namespace

TextPlan planText(draw::PaperSize paper, std::size_t columns) {
  TextPlan plan;
  plan.sizePt = fittingSize(paper, 2, std::max<std::size_t>(columns, 1), draw::textWidthPt("0", 1),
                            kMaxTextSize);
  plan.linesPerPage =
      1 + static_cast<int>(
              std::floor((bodyBottom(paper) - bodyTop() - plan.sizePt) / (plan.sizePt * kLeading)));
  return plan;
}

std::size_t widestLine(const std::vector<std::string_view>& lines) {
  std::size_t widest = 0;
  for (std::string_view l : lines) widest = std::max(widest, utf8CharacterCount(l));
  return widest;
}

draw::Drawing drawBook(const Book& book, draw::PaperSize paper, const TextPlan& text) {
  const double advance = draw::textWidthPt("0", 1);
  // Each group's extent and type size, worked once for its first page.
  std::map<int, std::pair<TableExtent, double>> groups;
  for (const BookPage& page : book.pages) {
    if (page.kind != PageKind::table || groups.contains(page.sizeGroup)) continue;
    const TableExtent extent = tableExtent(book, page.sizeGroup);
    groups[page.sizeGroup] = {
        extent, fittingSize(paper, extent.lines, extent.columns, advance, kMaxTableSize)};
  }
  draw::Drawing drawing{paper.widthPt, paper.heightPt, book.title, {}};
  drawing.info = {book.author, book.subject, book.keywords, book.creator};
  for (const ContentsEntry& e : book.outline) {
    drawing.outline.push_back({e.title, static_cast<std::size_t>(e.firstPage - 1), e.level});
  }
  drawing.pages.reserve(book.pages.size());
  for (const BookPage& page : book.pages) {
    draw::Page& out = drawing.pages.emplace_back();
    addFrame(out, page, paper);
    switch (page.kind) {
      case PageKind::title:
        addTitlePage(out, page, paper);
        break;
      case PageKind::table: {
        const auto& [extent, size] = groups.at(page.sizeGroup);
        addTablePage(out, page, paper, extent, size, advance);
        break;
      }
      case PageKind::drawing:
        addTextPage(out, page, text, advance);
        for (const draw::Shape& shape : *page.shapes) out.shapes.push_back(shape);
        break;
      case PageKind::contents:
      case PageKind::text:
        addTextPage(out, page, text, advance);
        break;
    }
  }
  return drawing;
}

}  // namespace tabrelix::cli::book

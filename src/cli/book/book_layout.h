#pragma once

#include <string_view>
#include <vector>

#include "cli/book/book_pages.h"
#include "draw/drawing.h"

// Where the book's text stands on the paper: margins, the running head and
// the page number, and type sizes chosen so the longest table page and the
// widest line of text fit.
namespace tabrelix::cli::book {

// The type of the contents and appendix pages.
struct TextPlan {
  double sizePt = 0;     // the type size, at most 10 pt
  int linesPerPage = 0;  // lines that fit between the running head and the number
};

// The text type for lines of up to `columns` characters on the paper.
TextPlan planText(draw::PaperSize paper, std::size_t columns);

// The widest of the lines, in characters of the monospaced font.
std::size_t widestLine(const std::vector<std::string_view>& lines);

// The whole book as a drawing on the paper: every page with its running head
// and number, the table pages in one type size, their footers at the foot,
// a thin rule under every fifth row; the contents lines linked to their
// pages, the book's outline and its document information.
draw::Drawing drawBook(const Book& book, draw::PaperSize paper, const TextPlan& text);

}  // namespace tabrelix::cli::book

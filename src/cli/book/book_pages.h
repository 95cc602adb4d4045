#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw/drawing.h"
#include "tables/page_text.h"

// The book as pages of text, before any of it is drawn: the title page, the
// contents, every table page with its running head, and the appendix. Every
// line is UTF-8; the table lines are the table engine's page text as it is.
namespace tabrelix::cli::book {

enum class PageKind {
  title,     // the title page: lines centred, no running head or number
  contents,  // the contents: lines of text
  table,     // a table page: heading and rows, and footer lines at the foot
  text,      // an appendix page: lines of text
  drawing,   // a form or a sheet: its shapes, with a title over them
};

// A line of a page that opens another page when clicked (a contents line).
struct LineLink {
  std::size_t line = 0;  // an index into the page's lines
  int page = 0;          // the page it opens (from 1)
};

struct BookPage {
  PageKind kind = PageKind::text;
  std::string headLeft;             // running head, left: the table or the part
  std::string headRight;            // running head, right: the page angle
  std::string title;                // contents and appendix: a title over the lines
  std::vector<std::string> lines;   // top to bottom
  std::vector<std::string> footer;  // table pages: the lines at the foot
  int number = 0;                   // the page number (from 1; the title page is 1)
  std::vector<LineLink> links{};    // the contents: each entry's line opens its page
  // Table pages: the lines followed by a thin rule, every fifth row (after
  // the rows of latitudes or minutes ending in 4 and 9, the last row aside).
  std::vector<std::size_t> rulesAfter{};
  std::size_t headingLines = 0;  // table pages: the lines above the first row
  // Table pages of one group share one type size, fitted to the group's
  // tallest page and widest line (0: the H.O. 208 tables).
  int sizeGroup = 0;
  // Drawn on the page besides its lines (a form's boxes, a plotting sheet),
  // in the page's points; none for a page of text.
  std::shared_ptr<const std::vector<draw::Shape>> shapes{};
};

// A part of the book as the contents or the outline lists it.
struct ContentsEntry {
  int level = 0;  // 0 a part of the book, 1 a run of its pages, 2 a page (outline only)
  std::string title;
  int firstPage = 0;
};

struct Book {
  std::string title;                   // the document's title
  std::string author;                  // who made it: the program's developers
  std::string subject;                 // the tables and the layout, in a sentence
  std::string keywords;                // comma separated, for a library's catalogue
  std::string creator;                 // the program and its version
  std::vector<BookPage> pages;         // in order; pages[i].number == i + 1
  std::vector<ContentsEntry> entries;  // the contents, in order
  // The bookmarks a PDF reader shows beside the pages, in order: the
  // contents, each table with its runs of ten pages and every page of a
  // run, and the appendices.
  std::vector<ContentsEntry> outline;
};

// What goes into the book besides the tables.
struct BookMatter {
  std::string_view version;                // e.g. "tabrelix 3.5.0"
  std::vector<std::string_view> rules;     // the rules of the method, a line each
  std::vector<std::string_view> accuracy;  // the accuracy statement, a line each
  int textLinesPerPage = 60;               // > 2: lines that fit a text page (a title takes two)
};

// Every page of the book in the chosen layout, numbered, with its contents.
Book composeBook(PageStyle style, const BookMatter& matter);

// Appends every page of Tables I, I-A and II in the layout, with their
// contents entries (each table, its runs of ten pages) and bookmarks.
void addHo208Tables(Book& book, PageStyle style);

// The contents page's lines: each entry, dots, its page number; each
// entry's line a link to its page.
BookPage contentsPage(const std::vector<ContentsEntry>& entries);

// The number of table pages: 90 each of Table I, Table I-A and Table II.
inline constexpr int kTablePageCount = 3 * 90;

}  // namespace tabrelix::cli::book

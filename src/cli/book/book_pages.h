#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

struct BookPage {
  PageKind kind = PageKind::text;
  std::string headLeft;             // running head, left: the table or the part
  std::string headRight;            // running head, right: the page angle
  std::string title;                // contents and appendix: a title over the lines
  std::vector<std::string> lines;   // top to bottom
  std::vector<std::string> footer;  // table pages: the lines at the foot
  int number = 0;                   // the page number (from 1; the title page is 1)
};

// A part of the book as the contents lists it.
struct ContentsEntry {
  int level = 0;  // 0 a part of the book, 1 a run of its pages
  std::string title;
  int firstPage = 0;
};

struct Book {
  std::string title;                   // the document's title
  std::vector<BookPage> pages;         // in order; pages[i].number == i + 1
  std::vector<ContentsEntry> entries;  // the contents, in order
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

// The number of table pages: 90 each of Table I, Table I-A and Table II.
inline constexpr int kTablePageCount = 3 * 90;

}  // namespace tabrelix::cli::book

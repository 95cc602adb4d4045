#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/daily_page.h"
#include "cli/book/book_pages.h"
#include "daysights/polaris_sight.h"

// The voyage book: everything a navigator needs to work a sight without
// power, for the days of one passage. A first page saying what the book
// holds and how to work a sight with it, the contents, the almanac's daily
// pages (a day to a spread), the increments and corrections, the
// altitude-correction tables, the Polaris tables of each year of the
// passage, Tables I, I-A and II, and blank forms.
namespace tabrelix::cli::book {

// What the book is made of besides its tables.
struct VoyageMatter {
  std::string_view version;  // e.g. "tabrelix 3.5.0"
  std::string ephemeris;     // where the almanac's figures come from, in words
  std::vector<tabrelix::almanac::DailyPage> days;  // the passage's days in order, at least one
  std::vector<std::string> introduction;           // the first page's lines after its heading
  std::vector<std::string> workedSight;            // the page facing the contents: a sight worked
  int textLinesPerPage = 60;                       // > 2: lines that fit a text page
  std::vector<daysights::PolarisTables> polaris;   // the tables of each year of the passage
  PageStyle style;                                 // Tables I, I-A and II's layout
  draw::PaperSize paper = draw::a4Paper;           // the forms' paper
};

// The voyage book's pages, numbered, with its contents and outline.
Book composeVoyageBook(const VoyageMatter& matter);

// The passage's first and last day, "2026 June 1 to 2026 June 30".
std::string passageText(const VoyageMatter& matter);

}  // namespace tabrelix::cli::book

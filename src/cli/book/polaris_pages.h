#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/book/book_pages.h"
#include "daysights/polaris_sight.h"

// The Polaris tables of a year as the almanac lays them out: three pages of
// twelve columns of LHA Aries, each page a heading with the year and the
// rule, then a0 by the degree of LHA Aries, a1 by latitude, a2 by month and
// the azimuth by latitude for each column. The same lines make the PDF's
// pages and the text on standard output.
namespace tabrelix::cli::book {

// The columns of 10° of LHA Aries on one page, and so the pages.
inline constexpr std::size_t kPolarisColumnsPerPage = 12;
inline constexpr std::size_t kPolarisPages = daysights::kPolarisColumns / kPolarisColumnsPerPage;

// One page of the tables as lines of UTF-8 text, with where its rules go.
struct PolarisPageText {
  std::vector<std::string> lines;
  std::size_t headingLines = 0;              // the heading and the rule's explanation
  std::vector<std::size_t> rulesAfter = {};  // lines followed by a thin rule
};
PolarisPageText polarisPageText(const daysights::PolarisTables& tables, std::size_t page);

// The tables as a book of their pages, numbered from 1, with an outline
// entry for each page.
Book composePolarisBook(const daysights::PolarisTables& tables, std::string_view version);

// The tables as text: every page's lines, a blank line between pages.
std::string polarisTablesText(const daysights::PolarisTables& tables);

}  // namespace tabrelix::cli::book

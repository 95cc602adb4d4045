// The voyage book's parts in the order a navigator turns to them.
#include "cli/book/voyage_book.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/book/altitude_tables.h"
#include "cli/book/blank_forms.h"
#include "cli/book/daily_pages.h"
#include "cli/book/increment_pages.h"
#include "cli/book/polaris_pages.h"

namespace tabrelix::cli::book {

namespace {

// Only the pages taken over from the Polaris book get this group; it is set on each one as that
// page joins the voyage book.
constexpr int kPolarisPageSizes = 4;  // the Polaris pages' own type size

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// The number the next pushed page will carry, counted from 1: with three pages in the book it
// gives 4. Contents entries and bookmarks must therefore be added before their page is pushed;
// added after it, they would point one page too far.
int nextPage(const Book& book) {
  return static_cast<int>(book.pages.size()) + 1;
}

// The daily pages, a spread a day, with a contents entry for each month and
// a bookmark for each day under it.
void addDailyPages(Book& book, const std::vector<tabrelix::almanac::DailyPage>& days) {
  book.entries.push_back({0, "DAILY PAGES", nextPage(book)});
  book.outline.push_back({0, "Daily pages", nextPage(book)});
  // No calendar month is 0, so the first day opens a month entry whatever its date.
  int month = 0;
  for (const tabrelix::almanac::DailyPage& day : days) {
    if (day.date.month != month) {
      month = day.date.month;
      // The month counts from 1 and the array from 0, so June, 6, reads kMonths[5]. A month
      // outside 1 to 12 would read past the array.
      const std::string name = std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " +
                               std::to_string(day.date.year);
      book.entries.push_back({1, name, nextPage(book)});
      book.outline.push_back({1, name, nextPage(book)});
    }
    // The bookmark opens the left page of the spread. A day adds exactly two pages, so if the
    // first day starts on an even page, each later one does too.
    book.outline.push_back({2, dayTitle(day.date), nextPage(book)});
    book.pages.push_back(planetsAndStarsPage(day));
    book.pages.push_back(sunAndMoonPage(day));
  }
}

// The altitude corrections, the Sun's for each semi-diameter the daily
// pages print.
void addAltitudeCorrections(Book& book, const std::vector<tabrelix::almanac::DailyPage>& days) {
  // Whole tenths of a minute merge exactly where doubles would not: 15.76' and 15.82' both become
  // 158 and share one set of corrections.
  std::vector<int> sd;
  for (const auto& day : days)
    sd.push_back(static_cast<int>(std::lround(day.sun.semiDiameterArcmin * 10.0)));
  // std::unique drops only neighbouring duplicates, so the values must be sorted first.
  std::sort(sd.begin(), sd.end());
  sd.erase(std::unique(sd.begin(), sd.end()), sd.end());
  book.entries.push_back({0, "ALTITUDE CORRECTIONS", nextPage(book)});
  book.outline.push_back({0, "Altitude corrections", nextPage(book)});
  for (BookPage& page : altitudeCorrectionPages(sd)) {
    // The bookmark copies the heading before the page is moved from on the next line.
    book.outline.push_back({1, page.headRight, nextPage(book)});
    book.pages.push_back(std::move(page));
  }
}

// The first page: what the book holds, for which days, from what, and how
// a sight is worked with it.
BookPage firstPage(const VoyageMatter& matter) {
  BookPage page{PageKind::text, "VOYAGE BOOK", passageText(matter), "THE VOYAGE BOOK", {}, {}, 0};
  page.lines = {
      "The almanac and the tables to work sights by the H.O. 208 method for",
      "the days " + passageText(matter) + " (" + std::to_string(matter.days.size()) +
          (matter.days.size() == 1 ? " day" : " days") + "), with no power.",
      "",
      "Figures computed by " + std::string(matter.version) + " from " + matter.ephemeris + ".",
      "Angles are rounded to 0.1', times to the minute; all times are UT (UT1 taken as UTC).",
      ""};
  for (const std::string& line : matter.introduction) page.lines.push_back(line);
  return page;
}

}  // namespace

// Reads only the first and last elements, so the days must be in order and there must be at least
// one. A passage of one day gives that date alone, without "to".
std::string passageText(const VoyageMatter& matter) {
  const auto name = [](const tabrelix::almanac::UtcDateTime& d) {
    return std::to_string(d.year) + " " + kMonths[static_cast<std::size_t>(d.month - 1)] + " " +
           std::to_string(d.day);
  };
  const std::string first = name(matter.days.front().date);
  if (matter.days.size() == 1) return first;
  return first + " to " + name(matter.days.back().date);
}

// Pages are appended in reading order, and each entry takes its page number from the count so far.
// The contents page needs all those entries, so an empty page holds its place until the end.
// matter.days must not be empty, since the title already reads its first day.
Book composeVoyageBook(const VoyageMatter& matter) {
  Book book;
  book.title =
      "Voyage book, " + passageText(matter) + ", computed by " + std::string(matter.version);
  book.author = "The TABRELIX developers";
  book.subject = "The nautical almanac's daily pages for " + passageText(matter) +
                 " with the tables and forms to work sights by H.O. 208";
  book.keywords = "celestial navigation, nautical almanac, daily pages, sight reduction, H.O. 208";
  book.creator = std::string(matter.version);
  book.pages.push_back(firstPage(matter));
  book.outline.push_back({0, "About this book", 1});
  book.pages.emplace_back();  // the contents, once the page numbers are known
  book.outline.push_back({0, "Contents", 2});
  // The worked sight faces the contents, so that each day's two pages face
  // each other, the left one on an even page.
  book.entries.push_back({0, "WORKING A SIGHT WITH THIS BOOK", nextPage(book)});
  book.outline.push_back({0, "Working a sight", nextPage(book)});
  // This is page 3, after the first page and the contents, which puts the first day on pages 4 and
  // 5. Another single page before the daily pages would split every day across a leaf.
  book.pages.push_back({PageKind::text,
                        "VOYAGE BOOK",
                        "Working a sight",
                        "WORKING A SIGHT",
                        matter.workedSight,
                        {},
                        0});
  addDailyPages(book, matter.days);
  book.entries.push_back({0, "INCREMENTS AND CORRECTIONS", nextPage(book)});
  book.outline.push_back({0, "Increments and corrections", nextPage(book)});
  // One page a minute, 0m to 59m, each bookmarked under the section's heading.
  for (int minute = 0; minute < 60; ++minute) {
    book.outline.push_back({1, std::to_string(minute) + "m", nextPage(book)});
    book.pages.push_back(incrementsPage(minute));
  }
  addAltitudeCorrections(book, matter.days);
  for (const daysights::PolarisTables& tables : matter.polaris) {
    const std::string title = "POLARIS TABLES " + std::to_string(tables.year);
    book.entries.push_back({0, title, nextPage(book)});
    book.outline.push_back({0, "Polaris tables " + std::to_string(tables.year), nextPage(book)});
    for (BookPage& page : composePolarisBook(tables, matter.version).pages) {
      // Only the pages of the separately composed Polaris book are used; their bookmarks and
      // contents entry are the ones made above.
      page.sizeGroup = kPolarisPageSizes;
      book.pages.push_back(std::move(page));
    }
  }
  // This has to come before the contents page is made, so that what it adds to the entries is
  // listed there.
  addHo208Tables(book, matter.style);
  book.entries.push_back({0, "BLANK FORMS", nextPage(book)});
  book.outline.push_back({0, "Blank forms", nextPage(book)});
  // The pages of a braced list are const, so each is copied into the loop variable, which can then
  // be moved into the book.
  for (BookPage page :
       {workFormPage(), sightLogPage(matter.paper), plottingSheetPage(matter.paper)}) {
    book.outline.push_back({1, page.headRight, nextPage(book)});
    book.pages.push_back(std::move(page));
  }
  // Index 1 is page 2, the place held above. The contents replace one page with one page, so no
  // number already given shifts.
  book.pages[1] = contentsPage(book.entries);
  // Numbered last, so that the contents and the pages taken from other builders are counted as
  // well; index i becomes page i + 1, the same count as nextPage.
  for (std::size_t i = 0; i < book.pages.size(); ++i)
    book.pages[i].number = static_cast<int>(i) + 1;
  return book;
}

}  // namespace tabrelix::cli::book

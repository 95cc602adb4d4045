/*
 * Lists a page through three windows in turn: the heading, the footer, then the rows, which scroll
 * between the two already standing.
 */
#include "console/page_listing.h"

#include "core/constants.h"

namespace tabrelix {

namespace {

// Each line, ended, from where the cursor stands.
void printLines(Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    console.print(line);
    console.endLine();
  }
}

}  // namespace

void listPage(Console& console, const PageText& page, PageBands bands) {
  console.clear();
  console.setWindow(1, bands.headingBottom);
  console.emptyLine();
  printLines(console, page.heading);
  console.setWindow(bands.footerTop, screenRows);
  printLines(console, page.footer);
  // With headingBottom 5 and footerTop 28, the rows scroll in 5 to 27.
  console.setWindow(bands.headingBottom, bands.footerTop - 1);
  for (const std::string& row : page.rows) {
    console.print(row);
    console.endLine();
    console.listingPause();
    // Esc ends only the rows; the wait for Enter still follows.
    if (console.escPressed()) break;
  }
  console.pressEnterToContinue();
  console.resetWindow();
  console.clear();
}

}  // namespace tabrelix

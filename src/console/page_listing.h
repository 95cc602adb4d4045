#pragma once

#include "console/console.h"
#include "tables/page_text.h"

// The paced listing of a table page, the same for every page: heading and
// footer in their bands, the rows one every pause in the band between them,
// Esc to stop, then Enter.
namespace tabrelix {

// The screen rows of a listed page: the heading band is rows 1 to
// headingBottom, its last line scrolling off the empty first line; the rows
// scroll in headingBottom to footerTop - 1; the footer stands from footerTop.
struct PageBands {
  int headingBottom = 0;  // 2 <= headingBottom < footerTop
  int footerTop = 0;      // footerTop <= 30
};

// Clears the screen and lists `page`, one row every listing pause until the
// last row or Esc; then waits for Enter and leaves a cleared whole screen.
void listPage(Console& console, const PageText& page, PageBands bands);

}  // namespace tabrelix

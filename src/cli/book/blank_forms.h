#pragma once

#include "cli/book/book_pages.h"
#include "draw/drawing.h"

// The voyage book's blank forms, to print as many as a passage needs: the
// H.O. 208 work form (the rows of the work form the console prints, with
// room to write), a page of the sight log in the log's own columns (its
// settings above, a sight a row below, as `tabrelix fix` reads it once typed
// in), and a universal plotting sheet (a compass rose, the parallels, the
// central meridian with its scale of minutes of latitude, and the rule for
// drawing the meridians of any mid-latitude).
namespace tabrelix::cli::book {

BookPage workFormPage();
BookPage sightLogPage(const draw::PaperSize& paper);
BookPage plottingSheetPage(const draw::PaperSize& paper);

}  // namespace tabrelix::cli::book

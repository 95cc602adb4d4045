// One Table II page: minutes 0 to 60 of one degree with B, D and Z Corr.,
// read down from the upper label, across to Z" and up from the lower label.
#include "app/table_two_page.h"

#include "core/constants.h"
#include "tables/table_two.h"

namespace tabrelix {

namespace {

// The three bands of the page, by screen row.
constexpr int kHeadingTop = 1;
constexpr int kHeadingBottom = 5;
constexpr int kFooterTop = screenRows - 1;
constexpr int kRowsTop = 5;
constexpr int kRowsBottom = screenRows - 2;

// Heading lines 1 and 2: the arrows of the downward reading, the degree
// label, and (6th edition) the B figure over its rule.
void printUpperLabels(Console& console, double n, bool newer, const TableIIPageFigures& f) {
  console.emptyLine();
  console.columnStop(3);
  console.print({&kArrowDown, 1});
  console.print(" ");
  console.print({&kArrowLeft, 1});
  console.columnStop(14);
  console.printPicture("###", n);
  console.printDegreeSign();
  if (newer) {
    console.columnStop(45);
    console.printPicture("######", f.pageBFigure);
  }
  console.endLine();
  console.columnStop(10);
  console.print("Hc");
  console.columnStop(21);
  console.print("Z\" ");
  if (newer) {
    console.columnStop(30);
    console.print("Corr");
    console.columnStop(45);
    console.print("------");
  }
  console.endLine();
}

// Heading lines 3 and 4: degrees of Hc and Z", the D figure and B step
// (6th edition), and the unit marks over the columns. The last line end
// scrolls the heading window, so the empty first line leaves the screen.
void printSideLabels(Console& console, double n, bool newer, const TableIIPageFigures& f) {
  console.columnStop(3);
  console.print("  ");
  console.print({&kArrowLeft, 1});
  console.columnStop(10);
  console.printPicture("##", n);
  console.printDegreeSign();
  console.columnStop(21);
  console.printPicture("##", 89 - n);
  console.printDegreeSign();
  if (newer) {
    console.columnStop(31);
    console.print("Z\"");
    console.columnStop(45);
    console.printPicture("######", f.pageDFigure);
  }
  console.endLine();
  console.print("  '");
  if (newer) {
    console.columnStop(6);
    console.printPicture(f.pageBStep >= 10 ? "#### " : "##.# ", f.pageBStep);
  }
  console.columnStop(11);
  console.print("B          D");
  console.columnStop(31);
  console.printDegreeSign();
  if (newer) {
    console.columnStop(39);
    console.print("'");
  }
  console.endLine();
}

// Footer (6th edition only): the lower label and the arrows of the upward
// reading.
void printLowerLabel(Console& console, double n, bool newer) {
  console.setWindow(kFooterTop, screenRows);
  if (!newer) return;
  console.columnStop(14);
  console.printPicture("###", 179 - n);
  console.printDegreeSign();
  console.columnStop(37);
  console.print({&kArrowRight, 1});
  console.print(" ");
  console.print({&kArrowUp, 1});
  console.endLine();
}

// One minute row: m, B, D, Z Corr. and (6th edition) the minutes 60 - m of
// the right-hand and upward readings.
void printMinuteRow(Console& console, const TableIIEntry& row, int m, bool newer,
                    bool extraDecimal) {
  console.printPicture(" ##", m);
  console.columnStop(7);
  console.printPicture(extraDecimal ? "######.#" : "######", row.logB);
  console.columnStop(19);
  console.printPicture(extraDecimal ? "#####.#" : "#####", row.logD);
  console.columnStop(30);
  console.printPicture(extraDecimal ? "#.##" : "#.#", row.zCorr);
  if (newer) {
    console.columnStop(38);
    console.printPicture("##", 60 - m);
  }
  console.endLine();
}

}  // namespace

void listTableIIPage(Console& console, const TableOptions& options, double n) {
  const TableIIPageFigures figures = computeTableIIPageFigures(n);
  const bool newer = options.edition == "N";
  const bool extraDecimal = options.extraDecimal == "Y";
  console.clear();
  console.setWindow(kHeadingTop, kHeadingBottom);
  printUpperLabels(console, n, newer, figures);
  printSideLabels(console, n, newer, figures);
  printLowerLabel(console, n, newer);
  console.setWindow(kRowsTop, kRowsBottom);
  for (int m = 0; m <= 60; ++m) {
    printMinuteRow(console, computeTableIIEntry(n, m), m, newer, extraDecimal);
    console.listingPause();
    if (console.escPressed()) break;
  }
  console.pressEnterToContinue();
  console.resetWindow();
  console.clear();
}

}  // namespace tabrelix

// A Table I page (latitudes 0-65) or Table I-A page (66-90) for one meridian
// angle: heading, footer and a paced, scrolling band of latitude rows.
#include "core/constants.h"
#include "tables/table_one.h"
#include "app/table_screens.h"

namespace tabrelix {

namespace {

// The three bands of the page, by screen row.
constexpr int kHeadingTop = 1;
constexpr int kHeadingBottom = 4;
constexpr int kFooterTop = screenRows - 2;
constexpr int kRowsTop = 4;
constexpr int kRowsBottom = screenRows - 3;

// A whole-degree angle in three places, then the degree sign.
void printDegrees3(Console& console, double degrees) {
  console.printPicture("###", degrees);
  console.printDegreeSign();
}

// Heading: the t line, the column header and the unit marks, which end in
// the window's last row so that the leading empty line scrolls away.
void printTableIHeading(Console& console, const TableOptions& options, double pageAngle) {
  console.setWindow(kHeadingTop, kHeadingBottom);
  console.emptyLine();
  console.print("    t =");
  printDegrees3(console, pageAngle);
  if (options.edition == "N") {
    console.print(", ");
    printDegrees3(console, 360 - pageAngle);
  }
  console.endLine();
  console.print("  L     b            A        C      Z'       L");
  console.endLine();
  console.columnStop(3);
  console.printDegreeSign();
  console.columnStop(9);
  console.printDegreeSign();
  console.print("  '");
  console.columnStop(38);
  console.printDegreeSign();
  console.columnStop(47);
  console.printDegreeSign();
  console.endLine();
}

// Footer (6th edition only): the two other meridian angles of the same page.
void printTableIFooter(Console& console, const TableOptions& options, double pageAngle) {
  console.setWindow(kFooterTop, screenRows);
  if (options.edition != "N") return;
  console.print("    t = ");
  printDegrees3(console, 180 - pageAngle);
  console.print(", ");
  printDegrees3(console, 180 + pageAngle);
  console.endLine();
}

// One latitude row: L, b, A, C, Z', L, each under its header letter.
void printTableIRow(Console& console, const TableIEntry& row, bool extraDecimal) {
  console.printPicture(" ##", row.lat);
  console.columnStop(6);
  console.printAngle(row.b, AngleStyle::tableAngle);
  console.columnStop(17);
  console.printPicture(extraDecimal ? "######.#" : "######", row.logA);
  console.columnStop(27);
  console.printPicture(extraDecimal ? "#####.#" : "#####", row.logC);
  console.columnStop(37);
  console.printPicture(extraDecimal ? "##.##" : "##.#", row.zPrime);
  console.columnStop(45);
  console.printPicture(" ##", row.lat);
  console.endLine();
}

}  // namespace

// Asks for t, lists the page one row every pause until the last latitude
// or Esc, waits for Enter and goes back to the tables menu.
ScreenId runTableIPage(Console& console, ProgramState& state, int firstLat, int lastLat) {
  console.emptyLine();
  const double t = console.promptNumber("ENTER t ANGLE (0-360 DEG)");
  state.foldedMeridianAngle = foldMeridianAngle(t, state.foldedMeridianAngle);
  console.clear();
  const double pageAngle = pageMeridianAngle(state.foldedMeridianAngle);
  printTableIHeading(console, state.options, pageAngle);
  printTableIFooter(console, state.options, pageAngle);
  console.setWindow(kRowsTop, kRowsBottom);
  const bool extraDecimal = state.options.extraDecimal == "Y";
  for (int lat = firstLat; lat <= lastLat; ++lat) {
    printTableIRow(console, computeTableIEntry(lat, pageAngle), extraDecimal);
    console.listingPause();
    if (console.escPressed()) break;
  }
  console.pressEnterToContinue();
  console.resetWindow();
  console.clear();
  return ScreenId::tablesMenu;
}

}  // namespace tabrelix

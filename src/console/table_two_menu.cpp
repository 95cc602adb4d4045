// The Table II menu: a page chosen by its d+b angle, or found from an A+B
// sum (the page of Hc) or a C+D sum (the page of Z"), then listed.
#include <cmath>

#include "console/menu_choice.h"
#include "console/table_screens.h"
#include "tables/table_two.h"

namespace tabrelix {

namespace {

// The six menu lines, up to the entry.
void printTableIIMenu(Console& console) {
  console.emptyLine();
  console.print(" 1  ENTER d+b ANGLE");
  console.endLine();
  console.print(" 2  ENTER A+B LOG, TO FIND Hc");
  console.endLine();
  console.print(" 3  ENTER C+D LOG, TO FIND Z\"");
  console.endLine();
  console.emptyLine();
  console.print("ENTER CHOICE ");
}

// Asks for the entry of the chosen kind (1, 2 or 3) and gives the page that
// holds it, or the current page when the entry lies outside the table.
double enterPage(Console& console, double choice, double currentPage) {
  if (choice == 1) {
    console.emptyLine();
    const double y = console.promptNumber("ENTER d+b ANGLE (0-180 DEG)");
    return tableIIPageForAngle(y, currentPage);
  }
  if (choice == 2) {
    const double v = console.promptNumber("ENTER A+B LOG");
    return tableIIPageForAngle(std::trunc(angleForLogB(v)), currentPage);
  }
  const double w = console.promptNumber("ENTER C+D LOG");
  return tableIIPageForAngle(std::trunc(angleForLogD(w)), currentPage);
}

}  // namespace

// Shows the menu; a choice it offers selects one page, which is listed next.
// Any other choice shows this menu again.
ScreenId runTableIIMenu(Console& console, ProgramState& state) {
  printTableIIMenu(console);
  console.enterNumber(state.choices.tableIIMenu);
  console.clear();
  const double choice = dispatchChoice(state.choices.tableIIMenu);
  if (choice != 1 && choice != 2 && choice != 3) return ScreenId::tableIIMenu;
  state.tableIIPageDegree = enterPage(console, choice, state.tableIIPageDegree);
  return ScreenId::tableIIPage;
}

}  // namespace tabrelix

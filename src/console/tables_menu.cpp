// The tables menu: the entry to the table pages and the two table options.
#include "console/menu_choice.h"
#include "console/table_screens.h"

namespace tabrelix {

namespace {

// The nine menu lines, options shown as they stand.
void printTablesMenu(Console& console, const TableOptions& options) {
  console.emptyLine();
  console.print(" 1 = TABLE I,   Lat =  0");
  console.printDegreeSign();
  console.print(" - 65");
  console.printDegreeSign();
  console.endLine();
  console.print(" 2 = TABLE I-A, Lat = 66");
  console.printDegreeSign();
  console.print(" - 90");
  console.printDegreeSign();
  console.endLine();
  console.print(" 3 = TABLE II");
  console.endLine();
  console.print(" 4 = HO-208 EDITION");
  console.print(options.sixthEdition() ? " 6 (NEWER)" : " 5 (OLDER)");
  console.endLine();
  console.print(" 5 = ADD A DECIMAL PLACE ");
  console.print(options.extraDecimal() ? "( YES )" : "( NO )");
  console.endLine();
  console.print(" 6 = RETURN TO MAIN MENU");
  console.endLine();
  console.emptyLine();
  console.print("ENTER CHOICE ");
}

}  // namespace

// Shows the menu and names the screen chosen. The choice typed is offered
// next time, except a 6: leaving for the main menu puts back the choice
// from before, so the next visit offers the last table or option used.
ScreenId runTablesMenu(Console& console, ProgramState& state) {
  printTablesMenu(console, state.options);
  const double savedTablesMenuChoice = state.choices.tablesMenu;
  console.enterNumber(state.choices.tablesMenu);
  console.clear();
  const double choice = dispatchChoice(state.choices.tablesMenu);
  if (choice == 1) return ScreenId::tableIPage;
  if (choice == 2) return ScreenId::tableIAPage;
  if (choice == 3) return ScreenId::tableIIMenu;
  if (choice == 4) return ScreenId::editionScreen;
  if (choice == 5) return ScreenId::decimalScreen;
  if (choice == 6) {
    state.choices.tablesMenu = savedTablesMenuChoice;
    return ScreenId::mainMenu;
  }
  return ScreenId::tablesMenu;
}

}  // namespace tabrelix

/*
 * Prints the start-up banner and runs one round of the main menu, returning the screen to go to
 * next. The entry stays in the program state as the next default, while a rounded copy picks the
 * screen. Clearing waits until after the entry, so a banner printed just before stays above the
 * menu.
 */
#include "console/main_menu.h"

#include "console/menu_choice.h"

namespace tabrelix {

void printBanner(Console& console) {
  console.emptyLine();
  console.print("TABRELIX v3.5");
  console.endLine();
  console.print("Released 23 December 2026");
  console.endLine();
  console.print("Sight reduction by the H.O. 208 tables. Free to use and share.");
  console.endLine();
}

ScreenId runMainMenu(Console& console, ProgramState& state) {
  console.emptyLine();
  console.print(" 1 = HO-208 TABLES I AND II");
  console.endLine();
  console.print(" 2 = SIGHT REDUCTION, LOP BY INTERCEPT METHOD");
  console.endLine();
  console.print(" 3 = TOGGLE d+b TO B, & A+B TO Hc INTERPOLATION ( ");
  console.print(state.options.interpolationLabel());
  console.print(" )");
  console.endLine();
  console.print(" 4 = HELP");
  console.endLine();
  console.print(" 5 = EXAMPLES FROM HO-208");
  console.endLine();
  console.print(" 6 = EXIT");
  console.endLine();
  console.emptyLine();
  console.print("ENTER CHOICE ");
  console.enterNumber(state.choices.mainMenu);
  console.clear();
  // An entry of 2.5 is kept as 2.5 but acts as 2.
  const double choice = dispatchChoice(state.choices.mainMenu);
  if (choice == 1) return ScreenId::tablesMenu;
  if (choice == 2) return ScreenId::sightReduction;
  // Does not return here: control falls to the last line, and the menu comes back with the new
  // label.
  if (choice == 3) state.options.interpolation = !state.options.interpolation;
  if (choice == 4) return ScreenId::helpScreen;
  if (choice == 5) return ScreenId::examplesMenu;
  if (choice == 6) return ScreenId::exit;
  return ScreenId::mainMenu;
}

}  // namespace tabrelix

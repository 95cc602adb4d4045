#include "console/guidance_screens.h"
#include "console/menu_choice.h"
#include "guidance/worked_problems.h"

namespace tabrelix {

namespace {

void printExamplesMenu(Console& console) {
  console.print(" EXAMPLES FROM HO-208, 5th EDITION");
  console.endLine();
  console.emptyLine();
  for (int n = 1; n <= kWorkedProblemCount; ++n) {
    const std::string number = std::to_string(n);
    console.print(" " + number + " = PROBLEM " + number);
    console.endLine();
  }
  console.emptyLine();
}

}  // namespace

// The examples menu: a choice from 1 to 8 (rounded, halves to even) loads
// that worked problem as the next sight's defaults; any other choice shows
// the menu again.
ScreenId runExamplesMenu(Console& console, ProgramState& state) {
  double& choice = state.choices.examplesMenu;
  do {
    console.clear();
    printExamplesMenu(console);
    console.print("ENTER CHOICE");
    console.enterNumber(choice);
  } while (choice < 1 || choice > kWorkedProblemCount);
  state.sight = workedProblem(static_cast<int>(dispatchChoice(choice)));
  console.resetWindow();
  console.clear();
  return ScreenId::mainMenu;
}

}  // namespace tabrelix

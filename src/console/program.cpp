/*
 * Maps each screen id to the function that runs it and loops on the id that function returns until
 * one says exit. The screens share one console and one state, so what one stores there, such as
 * the Table II page degree, is what the next reads.
 */
#include "console/program.h"

#include "console/guidance_screens.h"
#include "console/main_menu.h"
#include "console/sight_screen.h"
#include "console/table_screens.h"

namespace tabrelix {

// screen_ is declared before console_ in the class, so it is already constructed when console_
// receives it; keep that order.
Program::Program(Terminal& terminal) : console_(screen_, terminal) {}

ScreenId Program::step(ScreenId screen) {
  switch (screen) {
    case ScreenId::mainMenu:
      return runMainMenu(console_, state_);
    case ScreenId::tablesMenu:
      return runTablesMenu(console_, state_);
    case ScreenId::tableIPage:
      return runTableIPage(console_, state_, kTableILatitudes);
    case ScreenId::tableIAPage:
      return runTableIPage(console_, state_, kTableIALatitudes);
    case ScreenId::tableIIMenu:
      return runTableIIMenu(console_, state_);
    case ScreenId::tableIIPage:
      return runTableIIPage(console_, state_);
    case ScreenId::editionScreen:
      return runEditionScreen(console_, state_);
    case ScreenId::decimalScreen:
      return runDecimalScreen(console_, state_);
    case ScreenId::sightReduction:
      return runSightReduction(console_, state_);
    case ScreenId::helpScreen:
      return runHelpScreen(console_, state_);
    case ScreenId::examplesMenu:
      return runExamplesMenu(console_, state_);
    // No screen runs for exit: it falls out to the return below, which hands exit back unchanged.
    case ScreenId::exit:
      break;
  }
  return ScreenId::exit;
}

void Program::run() {
  // A second run starts again from the default options, menu choices and sight.
  state_ = ProgramState{};
  console_.resetWindow();
  console_.clear();
  printBanner(console_);
  for (ScreenId next = ScreenId::mainMenu; next != ScreenId::exit;) next = step(next);
  // Reached only through exit; an exception from a screen skips this last show.
  console_.show();
}

}  // namespace tabrelix

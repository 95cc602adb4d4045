#include "console/guidance_screens.h"
#include "guidance/rules_text.h"

namespace tabrelix {

// The rules screen: static text, then Enter back to the main menu.
ScreenId runHelpScreen(Console& console, ProgramState&) {
  for (const std::string_view rule : rulesText()) {
    console.print(rule);
    console.endLine();
  }
  console.pressEnterToContinue();
  console.resetWindow();
  console.clear();
  return ScreenId::mainMenu;
}

}  // namespace tabrelix

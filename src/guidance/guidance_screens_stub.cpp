// Placeholder until the guidance screens exist.
#include "guidance/guidance_screens.h"

namespace tabrelix {

ScreenId runHelpScreen(Console&, ProgramState&) { return ScreenId::mainMenu; }
ScreenId runExamplesMenu(Console&, ProgramState&) { return ScreenId::mainMenu; }

}  // namespace tabrelix

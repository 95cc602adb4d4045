#pragma once

#include "console/console.h"
#include "console/program_state.h"
#include "console/screen_id.h"

namespace tabrelix {

// The banner, printed once at start-up above the first main menu.
void printBanner(Console& console);
// The main menu: nine lines, the choice with its remembered default, and the
// interpolation toggle handled in place.
ScreenId runMainMenu(Console& console, ProgramState& state);

}  // namespace tabrelix

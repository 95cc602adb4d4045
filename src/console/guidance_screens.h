#pragma once

#include "console/console.h"
#include "console/program_state.h"
#include "console/screen_id.h"

namespace tabrelix {

ScreenId runHelpScreen(Console& console, ProgramState& state);    // the rules screen
ScreenId runExamplesMenu(Console& console, ProgramState& state);  // load a worked problem

}  // namespace tabrelix

#pragma once

#include "shell/console.h"
#include "shell/program_state.h"
#include "shell/screen_id.h"

namespace tabrelix {

ScreenId runHelpScreen(Console& console, ProgramState& state);    // the rules screen
ScreenId runExamplesMenu(Console& console, ProgramState& state);  // load a worked problem

}  // namespace tabrelix

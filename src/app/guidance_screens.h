#pragma once

#include "app/console.h"
#include "app/program_state.h"
#include "app/screen_id.h"

namespace tabrelix {

ScreenId runHelpScreen(Console& console, ProgramState& state);    // the rules screen
ScreenId runExamplesMenu(Console& console, ProgramState& state);  // load a worked problem

}  // namespace tabrelix

#pragma once

#include "console/console.h"
#include "console/program_state.h"
#include "console/screen_id.h"

namespace tabrelix {

// The sight reduction: the fourteen entries, the whole work form, and the
// wait for Y. Returns to the main menu.
ScreenId runSightReduction(Console& console, ProgramState& state);

}  // namespace tabrelix

#pragma once

#include "console/console.h"
#include "console/program_state.h"
#include "console/screen_id.h"
#include "tables/page_text.h"

// The table engine's screens: the tables menu and its option screens, the
// Table I and I-A pages, the Table II menu with its pages and look-ups.
namespace tabrelix {

ScreenId runTablesMenu(Console& console, ProgramState& state);
ScreenId runEditionScreen(Console& console, ProgramState& state);
ScreenId runDecimalScreen(Console& console, ProgramState& state);
// One Table I page (latitudes 0-65) or Table I-A page (66-90).
ScreenId runTableIPage(Console& console, ProgramState& state, LatitudeRange latitudes);
// The Table II menu and the entry that chooses a page.
ScreenId runTableIIMenu(Console& console, ProgramState& state);
// The Table II page chosen last.
ScreenId runTableIIPage(Console& console, ProgramState& state);

}  // namespace tabrelix

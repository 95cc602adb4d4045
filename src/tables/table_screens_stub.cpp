// Placeholder until the table engine's screens exist: each returns to the main menu.
#include "tables/table_screens.h"

namespace tabrelix {

ScreenId runTablesMenu(Console&, ProgramState&) { return ScreenId::mainMenu; }
ScreenId runEditionScreen(Console&, ProgramState&) { return ScreenId::mainMenu; }
ScreenId runDecimalScreen(Console&, ProgramState&) { return ScreenId::mainMenu; }
ScreenId runTableIPage(Console&, ProgramState&, int, int) { return ScreenId::mainMenu; }
ScreenId runTableIIMenu(Console&, ProgramState&) { return ScreenId::mainMenu; }

}  // namespace tabrelix

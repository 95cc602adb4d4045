// Placeholder until the sight reduction exists.
#include "sight/sight_screen.h"

namespace tabrelix {

ScreenId runSightReduction(Console&, ProgramState&) { return ScreenId::mainMenu; }

}  // namespace tabrelix

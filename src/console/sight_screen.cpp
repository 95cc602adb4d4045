#include "console/sight_screen.h"

#include "console/sight_entry.h"
#include "sight/sight_reduction.h"
#include "sight/work_form.h"

namespace tabrelix {

namespace {

// The last row of the form: only Y or y leaves it; every other key, Enter
// and Esc included, leaves the form on the screen.
void waitForY(Console& console) {
  console.print("PRESS 'Y' TO CONTINUE");
  for (;;) {
    const Key key = console.waitKeyAnswer();
    if (key == 'Y' || key == 'y') return;
  }
}

}  // namespace

ScreenId runSightReduction(Console& console, ProgramState& state) {
  const sight::SightAngles angles = sight::enterSight(console, state.sight);
  const sight::SightNames names = sight::sightNamesOf(state.sight);
  const bool interpolation = state.options.interpolation;
  const sight::SightReduction reduction = sight::reduceWholeSight(angles, names, interpolation);
  console.clear();
  sight::printWorkForm(console, angles, names, reduction);
  console.emptyLine();
  waitForY(console);
  console.resetWindow();
  console.clear();
  return ScreenId::mainMenu;
}

}  // namespace tabrelix

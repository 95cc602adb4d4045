// A Table I page (latitudes 0-65) or Table I-A page (66-90) for one meridian
// angle: heading, footer and a paced, scrolling band of latitude rows.
#include "console/page_listing.h"
#include "console/table_screens.h"
#include "tables/table_one.h"

namespace tabrelix {

namespace {
// Heading in rows 1 to 4 (three lines), rows in 4 to 27, footer from row 28.
constexpr PageBands kTableIBands{4, 28};
}  // namespace

// Asks for t, lists the page one row every pause until the last latitude
// or Esc, waits for Enter and goes back to the tables menu.
ScreenId runTableIPage(Console& console, ProgramState& state, LatitudeRange latitudes) {
  console.emptyLine();
  const double t = console.promptNumber("ENTER t ANGLE (0-360 DEG)");
  state.foldedMeridianAngle = foldMeridianAngle(t, state.foldedMeridianAngle);
  const double pageAngle = pageMeridianAngle(state.foldedMeridianAngle);
  listPage(console, tableIPageText(pageAngle, latitudes, state.options.pageStyle()), kTableIBands);
  return ScreenId::tablesMenu;
}

}  // namespace tabrelix

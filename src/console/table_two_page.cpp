// One Table II page: minutes 0 to 60 of one degree with B, D and Z Corr.,
// read down from the upper label, across to Z" and up from the lower label.
#include "console/page_listing.h"
#include "console/table_screens.h"

namespace tabrelix {

namespace {
// Heading in rows 1 to 5 (four lines), rows in 5 to 28, footer from row 29.
constexpr PageBands kTableIIBands{5, 29};
}  // namespace

// Lists the page last chosen on the Table II menu and goes back to the
// tables menu.
ScreenId runTableIIPage(Console& console, ProgramState& state) {
  listPage(console, tableIIPageText(state.tableIIPageDegree, state.options.pageStyle()),
           kTableIIBands);
  return ScreenId::tablesMenu;
}

}  // namespace tabrelix

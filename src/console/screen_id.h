#pragma once

// Where control goes next. Each screen returns one of these; the program's
// loop runs the screen it names, so no screen ever calls another.
namespace tabrelix {

enum class ScreenId {
  mainMenu,
  tablesMenu,
  tableIPage,   // latitudes 0 to 65
  tableIAPage,  // latitudes 66 to 90
  tableIIMenu,
  tableIIPage,  // the page chosen on the Table II menu
  editionScreen,
  decimalScreen,
  sightReduction,  // entry, work form and the final Y
  helpScreen,
  examplesMenu,
  exit,
};

}  // namespace tabrelix

// The two table options: which edition's page layout, and one more decimal
// place in the logarithmic columns.
#include "console/table_screens.h"

namespace tabrelix {

// Asks for the edition, N or O in either case; any other answer asks again,
// offering what was typed.
ScreenId runEditionScreen(Console& console, ProgramState& state) {
  std::string& edition = state.options.editionText;
  console.emptyLine();
  console.print(" N = NEWER 6th EDITION OF HO-208 TABLE");
  console.endLine();
  console.print(" O = OLDER 5th EDITION OF HO-208 TABLE");
  console.endLine();
  console.emptyLine();
  console.print("ENTER CHOICE (N/O)");
  console.enterText(edition);
  if (edition == "n") edition = "N";
  if (edition == "o") edition = "O";
  console.clear();
  if (edition == "N" || edition == "O") return ScreenId::tablesMenu;
  return ScreenId::editionScreen;
}

// Asks whether to add the decimal place. Only Y (or y) turns it on; any
// other answer is kept as typed and means no extra decimal.
ScreenId runDecimalScreen(Console& console, ProgramState& state) {
  std::string& extraDecimal = state.options.extraDecimalText;
  console.emptyLine();
  console.print(" N = ORIGINAL HO-208 TABLE");
  console.endLine();
  console.print(" Y = ADD A DECIMAL PLACE TO LOG'S A, B, C, D, Z' AND Z Corr.");
  console.endLine();
  console.emptyLine();
  console.print("ENTER CHOICE (Y/N)");
  console.enterText(extraDecimal);
  if (extraDecimal == "y") extraDecimal = "Y";
  if (extraDecimal == "n") extraDecimal = "N";
  console.clear();
  return ScreenId::tablesMenu;
}

}  // namespace tabrelix

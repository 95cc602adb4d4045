#pragma once

#include <string>

#include "sight/sight_inputs.h"
#include "tables/page_text.h"

// Everything the program remembers during one run, owned by the program and
// passed to each screen. Nothing is kept between runs.
namespace tabrelix {

struct TableOptions {
  std::string edition = "N";       // "N": 6th edition layout; anything else: 5th
  std::string extraDecimal = "N";  // "Y": one more decimal in the log columns
  std::string interpolationText = "OFF";
  double interpolationFlag = 0;  // changed together with interpolationText

  // The layout the table pages are listed in.
  PageStyle pageStyle() const { return {edition == "N", extraDecimal == "Y"}; }
};

// Each menu offers its last choice as the default, exactly as it was typed.
struct MenuChoices {
  double mainMenu = 1;
  double tablesMenu = 1;
  double tableIIMenu = 1;
  double examplesMenu = 1;
};

struct ProgramState {
  TableOptions options;
  MenuChoices choices;
  double foldedMeridianAngle = 0;  // last meridian angle folded for a Table I page
  double tableIIPageDegree = 0;    // last Table II page selected, 0 to 89
  SightInputs sight;
};

}  // namespace tabrelix

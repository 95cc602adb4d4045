#pragma once

#include <string>
#include <string_view>

#include "sight/sight_inputs.h"
#include "tables/page_text.h"

// Everything the program remembers during one run, owned by the program and
// passed to each screen. Nothing is kept between runs.
namespace tabrelix {

// The options as the navigator set them. The two typed answers are kept as
// text, exactly as typed (their screens offer them back as the default);
// what they mean is derived from that text in one place, here.
struct TableOptions {
  std::string editionText = "N";       // "N": 6th edition layout; anything else: 5th
  std::string extraDecimalText = "N";  // "Y": one more decimal in the log columns
  bool interpolation = false;          // d+b and Hc to tenths of a minute

  bool sixthEdition() const { return editionText == "N"; }
  bool extraDecimal() const { return extraDecimalText == "Y"; }
  // The toggle as the main menu shows it.
  std::string_view interpolationLabel() const { return interpolation ? "ON" : "OFF"; }
  // The layout the table pages are listed in.
  PageStyle pageStyle() const { return {sixthEdition(), extraDecimal()}; }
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

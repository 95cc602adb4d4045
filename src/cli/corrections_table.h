#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ship/altitude_corrections.h"

// The corrections table, Hs to Ho in minutes of arc, as every companion
// prints it (`fix`'s summary, `form`): a column a correction, so that a
// navigator reads one sight's row as the rows of the sextant's form.
namespace tabrelix::cli {

// The heading of the table from its body column on: body, UTC (`timeWidth`
// wide), Hs, IC, dip, refr, SD, PA, Ho; ends in a newline.
std::string correctionsHeading(std::size_t timeWidth);

// One sight's row from its body column on, appended to `row` and ended by a
// newline: the body's name, `when` padded to `timeWidth`, Hs and each
// correction (signed tenths), Ho; `hsDeg` empty for an Ho logged as it
// stands, whose corrections are "Ho given".
void appendCorrectionsRow(std::string& row, std::string_view body, std::string_view when,
                          std::size_t timeWidth, std::optional<double> hsDeg,
                          const tabrelix::ship::CorrectionValues& c);

// The line under the table that says how the horizon changed the
// corrections ("(an artificial horizon: ...)\n"), or nothing for the sea's:
// without it a halved angle or a short horizon's dip would not add up.
std::string horizonNote(const tabrelix::ship::HorizonSetting& horizon);

}  // namespace tabrelix::cli

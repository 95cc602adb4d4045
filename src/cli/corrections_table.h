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

// The widths of the table's columns that vary: the time's (a time of day,
// or a date with it), and Hs's, one wider where an artificial horizon's
// angle may read 100° or more.
struct CorrectionsColumns {
  std::size_t timeWidth = 8;
  std::size_t hsWidth = 8;
};

// The columns for times `timeWidth` wide and sights from `horizon`.
CorrectionsColumns correctionsColumns(std::size_t timeWidth,
                                      const std::optional<tabrelix::ship::HorizonSetting>& horizon);

// The heading of the table from its body column on: body, UTC, Hs, IC, dip,
// refr, SD, PA, Ho; ends in a newline.
std::string correctionsHeading(const CorrectionsColumns& columns);

// One sight's row from its body column on, appended to `row` and ended by a
// newline: the body's name, `when`, Hs and each correction (signed tenths),
// Ho; `hsDeg` empty for an Ho logged as it stands, whose corrections are
// "Ho given".
void appendCorrectionsRow(std::string& row, std::string_view body, std::string_view when,
                          const CorrectionsColumns& columns, std::optional<double> hsDeg,
                          const tabrelix::ship::CorrectionValues& c);

// The line under the table that says how the horizon changed the
// corrections ("(an artificial horizon: ...)\n"), or nothing for the sea's:
// without it a halved angle or a short horizon's dip would not add up.
std::string horizonNote(const tabrelix::ship::HorizonSetting& horizon);

}  // namespace tabrelix::cli

#pragma once

#include <string_view>

#include "core/result.h"
#include "drill/drill_key.h"
#include "drill/line_grade.h"

// A student's working file (the blank working of a drill, filled in) read
// as the line of position it draws: the sight it is of, named by its Body,
// Date and Time rows and found in the key; the line from its AP Lat and AP
// Lon rows, its Zn, and its Intercept (or Ho less Hc, when the intercept is
// left out); Ho and Hc when written. Pure: no I/O.
namespace tabrelix::cli::drill {

// The line of the working's text, or the first fault, after the working's
// `name`: a line that cannot be read ("NAME:LINE: what is wrong"), a row the
// line needs left out, or a sight the key has not ("NAME: what is wrong").
Result<tabrelix::drill::StudentLine> studentLineOf(std::string_view workingText,
                                                   const tabrelix::drill::KeyTruth& key,
                                                   std::string_view name);

}  // namespace tabrelix::cli::drill

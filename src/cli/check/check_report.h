#pragma once

#include <string>

#include "tutor/marking.h"

// The marked working as text for the student: every row written with its
// mark, then the first fault, the rules broken and the right answer.
namespace tabrelix::cli::check {

// The report, lines of at most 80 columns.
std::string markingReport(const tutor::Marking& marking);

}  // namespace tabrelix::cli::check

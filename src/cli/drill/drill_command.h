#pragma once

#include <span>
#include <string>
#include <string_view>

#include "almanac/almanac.h"
#include "cli/companion.h"
#include "cli/drill/drill_request.h"
#include "drill/drill_key.h"

// `tabrelix drill ...`: practice sights with a hidden answer, and a fix
// graded against it. The work makes texts with no I/O; the runner
// (cli/companion_runner.h) opens the almanac, reads the key and writes.
namespace tabrelix::cli::drill {

// The sheet, the blank workings and the key of `request`, from `almanac`.
CommandOutcome workDrill(const DrillCliRequest& request, const tabrelix::almanac::Almanac& almanac);

// The student's fix of `request` graded against the key's text; or, given
// the texts of the request's working files (in their order), the student's
// lines graded and crossed into the fix graded.
CommandOutcome workGrade(const DrillCliRequest& request, std::string_view keyText,
                         std::span<const std::string> workingTexts = {});

// The student's lines of `request`'s working files (their texts in order)
// graded against the key and crossed into the fix graded.
CommandOutcome workLinesGrade(const DrillCliRequest& request, const tabrelix::drill::KeyTruth& key,
                              std::span<const std::string> workingTexts);

// Runs the command on the words after `drill`; the exit status.
int runDrill(std::span<const std::string_view> arguments);

}  // namespace tabrelix::cli::drill

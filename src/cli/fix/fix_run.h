#pragma once

#include <string>

#include "fix/log_fix.h"
#include "fix/running_fix.h"

// Everything one run of `tabrelix fix` worked out, for the renderers.
namespace tabrelix::cli::fix {

// The engine's fix of the log, and the log's name as the user gave it.
struct FixRun : tabrelix::fix::LogFix {
  std::string logName;            // as the user named it; "standard input" for -
  bool correctionsAlone = false;  // --corrections, or a log without a DR: no lines
  bool atGiven = false;           // --at gave the fix time
};

// The outcome as the records' word: "fix", "lineOnly", "parallelLines",
// "unsettled", "fixTimeFarFromSights", "noSight".
const char* outcomeWord(tabrelix::fix::FixOutcome outcome);

}  // namespace tabrelix::cli::fix

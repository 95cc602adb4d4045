#pragma once

#include <string>

#include "cli/fix/sight_preparation.h"
#include "fix/running_fix.h"
#include "fix/sight_log.h"

// Everything one run of `tabrelix fix` worked out, for the renderers.
namespace tabrelix::cli::fix {

struct FixRun {
  std::string logName;          // as the user named it; "-" for standard input
  tabrelix::fix::SightLog log;  // without faults
  PreparedSights sights;        // used[i] gave request.sights[i] and result.lines[i]
  tabrelix::fix::FixRequest request;
  tabrelix::fix::FixResult result;
};

// The outcome in a few words for the outputs: "fix", "line only", "parallel
// lines", "unsettled", "no sight".
const char* outcomeName(tabrelix::fix::FixOutcome outcome);

}  // namespace tabrelix::cli::fix

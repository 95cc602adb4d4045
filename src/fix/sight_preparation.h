#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fix/altitude_corrections.h"
#include "fix/body_lookup.h"
#include "fix/running_fix.h"
#include "fix/sight_log.h"

// Each logged sight made ready for the fix: the body's figures from the
// almanac, Hs corrected to Ho; or the reason it cannot be used.
namespace tabrelix::fix {

struct PreparedSight {
  LoggedSight logged;
  BodyFigures figures;
  CorrectionValues corrections;
  // What the fix takes of it: the time, Ho, the body's GHA and declination.
  SightForFix forFix() const {
    return {logged.timeSec, corrections.hoDeg, figures.ghaDeg, figures.decDeg};
  }
};

// A sight left out of the fix, and why.
struct RefusedSight {
  int line = 0;
  std::string body;
  std::string column;  // the cell at fault: "body", "limb" or "hs"
  std::string reason;  // what is wrong, what would be needed
  LoggedSight logged;  // the sight as logged
};

struct PreparedSights {
  std::vector<PreparedSight> used;    // in log order
  std::vector<RefusedSight> refused;  // in log order
};

// Prepares every sight of a log that has no faults, each moved (not
// copied: a log may hold a million) into the sight used or refused.
PreparedSights prepareSights(std::vector<LoggedSight> sights, const BodyLookup& lookup);

// Why one logged sight cannot be used, when it cannot (nothing is kept of
// the ones that can): the faults of a faulty log are told without preparing
// all its sights.
std::optional<RefusedSight> refusalOf(const LoggedSight& sight, const BodyLookup& lookup);

}  // namespace tabrelix::fix

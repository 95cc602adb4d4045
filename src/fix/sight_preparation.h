#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fix/body_lookup.h"
#include "fix/prepared_sight.h"
#include "fix/sight_list.h"
#include "fix/sight_log.h"

// Each logged sight made ready for the fix (fix/prepared_sight.h), or the
// reason it cannot be used.
namespace tabrelix::fix {

struct PreparedSights {
  SightList used;                     // in log order
  std::vector<RefusedSight> refused;  // in log order
};

// What the sights are prepared for: a line of position needs the body's
// GHA and Dec; corrections alone need only what corrects Hs (SD, HP).
enum class PreparedFor { fix, corrections };

// Prepares every sight of a log that has no faults, each moved (not
// copied: a log may hold a million) into the sight used or refused.
PreparedSights prepareSights(std::vector<LoggedSight> sights, const BodyLookup& lookup,
                             PreparedFor purpose = PreparedFor::fix);

// Prepares one sight into `into`: among the used, or the refused.
void prepareSight(LoggedSight sight, const BodyLookup& lookup, PreparedFor purpose,
                  PreparedSights& into);

// Why one logged sight cannot be used, when it cannot (nothing is kept of
// the ones that can): the faults of a faulty log are told without preparing
// all its sights.
std::optional<RefusedSight> refusalOf(const LoggedSight& sight, const BodyLookup& lookup,
                                      PreparedFor purpose = PreparedFor::fix);

}  // namespace tabrelix::fix

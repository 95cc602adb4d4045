#pragma once

#include "fix/sight_log.h"
#include "ship/ship_settings.h"

// What a sight log says of the ship and the sextant to a companion that
// reads it for its settings (the planner, local noon): its settings rows,
// then its first sight where the rows are silent, under the options.
// Pure: no I/O, no state.
namespace tabrelix::fix {

// What the log's sights say where its settings rows may not: the DR's time
// the log takes when it gives none (its earliest sight's), and the first
// sight's eye, index error and air (a log that gives them in its columns
// only). Empty for a log without sights.
ship::GivenSettings firstSightSettings(const SightLog& log);

// `options` over the log's settings over its first sight
// (ship::optionsOverLog).
ship::GivenSettings optionsOverLog(const ship::GivenSettings& options, const SightLog& log);

}  // namespace tabrelix::fix

#pragma once

#include <string_view>

#include "ship/sun_through_day.h"

// Whether the Sun's crossing of an altitude comes that day, as the records
// of every companion name it (the planner's twilight, the compass's amplitude).
namespace tabrelix::cli {

// "at", "alwaysAbove", "alwaysBelow" or "notThisDay".
std::string_view crossingStateWord(tabrelix::ship::SunCrossing::Kind kind);

}  // namespace tabrelix::cli

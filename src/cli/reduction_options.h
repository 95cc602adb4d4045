#pragma once

#include <optional>

#include "cli/arguments.h"
#include "core/result.h"

// The options of how a sight is reduced by the tables, for every companion
// that reduces one (`tabrelix fix`, `form`), written once.
namespace tabrelix::cli {

// d+b and Hc to tenths of a minute, or to the whole minutes of the tables
// as printed (the console's toggle, choice 3 of its main menu).
inline constexpr KnownOption interpolationOption{
    .name = "interpolation",
    .takesValue = true,
    .valueName = "on|off",
    .help = "d+b and Hc to tenths of a minute (on, the default)",
    .choices = "on|off"};

// --interpolation: empty when not given, or on (true) or off, or its fault.
Result<std::optional<bool>> readInterpolation(const ParsedArguments& parsed);

}  // namespace tabrelix::cli

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "core/result.h"

// What `tabrelix check WORKING` was asked for, read from its arguments.
namespace tabrelix::cli::check {

struct CheckRequest {
  std::optional<StandardAction> standard;  // --help or --version: nothing else is read
  std::string workingPath;                 // the student's working, or "-" for standard input
  EphemerisFolder ephemeris;               // the almanac's, for a working from the sextant
};

// The command's options, in the order its help lists them.
std::span<const KnownOption> checkOptions();

// Reads the words after `tabrelix check`: the request, or the one fault of
// the arguments (GNU-worded, without the command's name), status 2.
Result<CheckRequest> readCheckRequest(std::span<const std::string_view> arguments);

// The command's --help text.
std::string checkHelpText();

}  // namespace tabrelix::cli::check

#pragma once

#include <span>
#include <string_view>

// `tabrelix almanac ...`: the built-in nautical almanac on the command line.
namespace tabrelix::cli {

// Runs the command on the words after `almanac`; returns the exit status
// (0 done, 2 bad argument, 1 any other failure).
int runAlmanacCommand(std::span<const std::string_view> arguments);

// The command's --help text, ending in a newline.
std::string_view almanacHelpText();

}  // namespace tabrelix::cli

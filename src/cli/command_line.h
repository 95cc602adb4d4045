#pragma once

#include <span>
#include <string_view>

// The program's command line: it runs with no arguments and answers
// --help and --version as command-line tools do.
namespace tabrelix {

enum class CommandLineAction {
  run,         // no arguments: the program itself
  help,        // --help: the usage text on standard output, status 0
  version,     // --version: "tabrelix 3.5.0", status 0
  usageError,  // anything else: the usage line on standard error, status 2
};

// `arguments`: the words after the program's name.
CommandLineAction parseCommandLine(std::span<const std::string_view> arguments);

std::string_view usageLine();    // one line, no newline
std::string_view helpText();     // several lines, ending in a newline
std::string_view versionText();  // "tabrelix " and the version, no newline

}  // namespace tabrelix

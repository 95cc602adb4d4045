#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"

// The program's command line: it runs with no arguments (or only `--`) and
// answers --help and --version as command-line tools do; an unknown option
// or a stray operand is a usage error, worded as GNU tools word theirs.
namespace tabrelix::cli {

enum class CommandLineAction {
  run,         // no arguments: the program itself
  help,        // --help: the usage text on standard output, status 0
  version,     // --version: the version notice (versionNotice in cli/version.h), status 0
  usageError,  // anything else: the fault and a hint on standard error, status 2
};

struct CommandLine {
  CommandLineAction action = CommandLineAction::run;
  // For a usage error, both lines for standard error, e.g.
  // "tabrelix: unrecognized option '--foo'\nTry 'tabrelix --help' for more information.\n"
  std::string errorText;
};

// `arguments`: the words after the program's name. Of --help and --version
// the first given decides.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The bare program's options (--help, -h, --version), as its help lists them.
std::span<const KnownOption> programOptions();

std::string_view usageLine();  // one line, no newline
std::string helpText();        // several lines, the companions among them, ending in a newline

}  // namespace tabrelix::cli

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"

// The --help of every companion in one layout, and the options they all take.
namespace tabrelix::cli {

// The options every companion takes, written once.
inline constexpr KnownOption helpOption{
    .name = "help", .shortName = 'h', .help = "show this help and exit"};
inline constexpr KnownOption versionOption{.name = "version",
                                           .help = "show the version and the licence and exit"};

// What --help and --version ask for, answered alike by every command: the
// first of them given wins, whatever else is on the line (but a fault of
// the command line, which comes first).
enum class StandardAction { help, version };
std::optional<StandardAction> standardAction(const ParsedArguments& parsed);

// A companion's --help, in the one layout of them all: the usage lines
// (the first prefixed "Usage: ", the others aligned under it), what it does,
// its options from its table, notes (may be empty), and the closing lines
// that say where the manual is and where to report bugs.
std::string companionHelpText(std::span<const std::string_view> usageLines,
                              std::string_view description, std::span<const KnownOption> options,
                              std::string_view notes);

// The lines that end every --help text, the bare program's too.
std::string_view helpClosingText();

}  // namespace tabrelix::cli

#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

// The companions that run beside the console, git-style:
// `tabrelix almanac ...`, `tabrelix fix ...`, `tabrelix book ...`.
namespace tabrelix::cli {

struct Subcommand {
  std::string_view name;     // the word after `tabrelix`
  std::string_view summary;  // one line for `tabrelix --help`
  // Runs the companion on the words after its name; returns the exit status.
  int (*run)(std::span<const std::string_view> arguments);
  // Its options, as its parser, its help, its manual page entry and the
  // completion script know them.
  std::span<const KnownOption> (*options)();
};

// Every companion, in the order `tabrelix --help` lists them.
const std::vector<Subcommand>& subcommands();

// The companion called `name`, or nullptr.
const Subcommand* findSubcommand(std::string_view name);

}  // namespace tabrelix::cli

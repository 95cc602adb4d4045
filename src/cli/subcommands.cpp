#include "cli/subcommands.h"

#include "cli/almanac/almanac_command.h"
#include "cli/book/book_command.h"
#include "cli/fix/fix_command.h"

namespace tabrelix::cli {

const std::vector<Subcommand>& subcommands() {
  // Each companion adds its line here: {"name", "summary", runName}.
  static const std::vector<Subcommand> table = {
      {"almanac", "GHA, declination and the daily pages of the nautical almanac",
       runAlmanacCommand},
      {"fix", "from a sight log to a fix, with the lines of position and a plot", fix::runFix},
      {"book", "every page of Tables I, I-A and II as one printable PDF", book::runBook},
  };
  return table;
}

const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : subcommands()) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

}  // namespace tabrelix::cli

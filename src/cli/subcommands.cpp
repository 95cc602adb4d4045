/*
 * Keeps one table that ties a companion's name and summary to the function that runs it and to its
 * options, and finds an entry by name. The lookup walks the same table that a listing would, so a
 * line added there serves both.
 */
#include "cli/subcommands.h"

#include "cli/almanac/almanac_command.h"
#include "cli/almanac/almanac_request.h"
#include "cli/book/book_command.h"
#include "cli/book/book_request.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_options.h"
#include "cli/plan/plan_command.h"
#include "cli/plan/plan_options.h"

namespace tabrelix::cli {

// Built on the first call and const from then on, so references and pointers into it stay valid
// until the program exits.
const std::vector<Subcommand>& subcommands() {
  // Each companion adds its line here: {"name", "summary", run, options}.
  static const std::vector<Subcommand> table = {
      {"almanac", "GHA, declination and the daily pages of the nautical almanac",
       almanac::runAlmanac, almanac::almanacOptions},
      {"fix", "from a sight log to a fix, with the lines of position and a plot", fix::runFix,
       fix::fixOptions},
      {"plan", "before the sextant: twilight, Hc, Zn and preset Hs, the best sets", plan::runPlan,
       plan::planOptions},
      {"book", "every page of Tables I, I-A and II as one printable PDF", book::runBook,
       book::bookOptions},
  };
  return table;
}

// The match is exact and case-sensitive: "plan" finds its entry, "Plan" or "pla" gives nullptr.
const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : subcommands()) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

}  // namespace tabrelix::cli

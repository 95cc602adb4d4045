#pragma once

#include <span>
#include <string_view>

// The companions that run beside the console, git-style:
// `tabrelix almanac ...`, `tabrelix fix ...`, `tabrelix book ...`. Each is a
// program of its own, `tabrelix-NAME` (cli/hand_over.h); this table is what
// the front door and the console know of them: no code of theirs, so that
// neither links the libraries a companion uses. Adding one: CODE-MAP.md,
// "Adding a companion".
namespace tabrelix::cli {

struct Subcommand {
  std::string_view name;     // the word after `tabrelix`, and `tabrelix-NAME`'s suffix
  std::string_view summary;  // one line for `tabrelix --help`
};

// Every companion, in the order `tabrelix --help` lists them.
inline constexpr Subcommand subcommandTable[] = {
    {"almanac", "GHA, declination and the daily pages of the nautical almanac"},
    {"fix", "from a sight log to a fix, with the lines of position and a plot"},
    {"plan", "before the sextant: twilight, Hc, Zn and preset Hs, the best sets"},
    {"book", "every page of Tables I, I-A and II as one printable PDF"},
    {"noon", "local apparent noon at a moving ship, Ho and the Hs to preset"},
    {"compass", "the compass checked by azimuth or amplitude; the deviation card"},
    {"check", "a student's working of one sight marked row by row"},
    {"drill", "practice sights with a hidden answer, and the student's fix graded"},
    {"form", "a sight's corrections and work form from the almanac, without a log"},
};

constexpr std::span<const Subcommand> subcommands() {
  return subcommandTable;
}

// The companion called `name`, or nullptr.
constexpr const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& subcommand : subcommandTable) {
    if (subcommand.name == name) return &subcommand;
  }
  return nullptr;
}

}  // namespace tabrelix::cli

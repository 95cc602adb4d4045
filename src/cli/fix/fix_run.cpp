/*
 * Gives each outcome of the engine its fixed word for the records.
 */
#include "cli/fix/fix_run.h"

namespace tabrelix::cli::fix {

const char* outcomeWord(tabrelix::fix::FixOutcome outcome) {
  using tabrelix::fix::FixOutcome;
  // Without a default, so that compilers can warn of an outcome added without a word.
  switch (outcome) {
    case FixOutcome::fix:
      return "fix";
    case FixOutcome::lineOnly:
      return "lineOnly";
    case FixOutcome::parallel:
      return "parallelLines";
    case FixOutcome::unsettled:
      return "unsettled";
    case FixOutcome::farFromSights:
      return "fixTimeFarFromSights";
    case FixOutcome::noSight:
      return "noSight";
  }
  // Reached only by a value outside the enumeration.
  return "noSight";
}

}  // namespace tabrelix::cli::fix

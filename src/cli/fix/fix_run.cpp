/*
 * Maps each fix outcome to a string literal, so the returned pointer stays valid and needs no
 * freeing.
 */
#include "cli/fix/fix_run.h"

namespace tabrelix::cli::fix {

const char* outcomeName(tabrelix::fix::FixOutcome outcome) {
  using tabrelix::fix::FixOutcome;
  switch (outcome) {
    case FixOutcome::fix:
      return "fix";
    case FixOutcome::lineOnly:
      return "line only";
    case FixOutcome::parallel:
      return "parallel lines";
    case FixOutcome::unsettled:
      return "unsettled";
    case FixOutcome::farFromSights:
      return "fix time far from the sights";
    case FixOutcome::noSight:
      return "no sight";
  }
  // Reached only by a value that matches none of the cases.
  return "no sight";
}

}  // namespace tabrelix::cli::fix

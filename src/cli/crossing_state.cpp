/*
 * Maps each kind of crossing to its fixed word in the records; notThatDay becomes "notThisDay",
 * and a value outside the enum gives an empty string.
 */
#include "cli/crossing_state.h"

namespace tabrelix::cli {

std::string_view crossingStateWord(tabrelix::ship::SunCrossing::Kind kind) {
  using Kind = tabrelix::ship::SunCrossing::Kind;
  switch (kind) {
    case Kind::at:
      return "at";
    case Kind::alwaysAbove:
      return "alwaysAbove";
    case Kind::alwaysBelow:
      return "alwaysBelow";
    case Kind::notThatDay:
      return "notThisDay";
  }
  return "";
}

}  // namespace tabrelix::cli

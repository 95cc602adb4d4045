/*
 * Reads the interpolation switch into three outcomes, so that a caller can tell an option left out
 * from one set to off, and either from a faulty word.
 */
#include "cli/reduction_options.h"

namespace tabrelix::cli {

Result<std::optional<bool>> readInterpolation(const ParsedArguments& parsed) {
  const auto typed = parsed.last(interpolationOption);
  if (!typed) return std::optional<bool>();
  const auto choice = matchChoice(interpolationOption.choices, *typed);
  if (!choice) return Failure{invalidValueFault(interpolationOption, *typed, "on or off")};
  return std::optional(*choice == "on");
}

}  // namespace tabrelix::cli

#include "cli/almanac_options.h"

#include <cmath>

#include "almanac/almanac.h"
#include "fix/log_values.h"

namespace tabrelix::cli {

std::optional<double> readOptionNumber(std::string_view text) {
  const Result<double> number = tabrelix::fix::readNumber(text);
  if (!number) return std::nullopt;
  return *number;
}

Dut1Reading readDut1(const ParsedArguments& parsed) {
  const auto typed = parsed.last(dut1Option.name);
  if (!typed) return {};
  const auto value = readOptionNumber(*typed);
  if (!value || std::fabs(*value) > 0.9)
    return {std::nullopt,
            "invalid --dut1 '" + *typed + "': expected UT1 - UTC in seconds, from -0.9 to 0.9"};
  return {value, {}};
}

EphemerisReading readEphemeris(const ParsedArguments& parsed) {
  const auto typed = parsed.last(ephemerisOption.name);
  if (!typed) return {tabrelix::almanac::defaultEphemerisPath, false, {}};
  if (typed->size() > tabrelix::almanac::longestEphemerisPath)
    return {*typed, true,
            "invalid --ephemeris '" + *typed + "': expected the path of a folder at most " +
                std::to_string(tabrelix::almanac::longestEphemerisPath) + " bytes long"};
  return {*typed, true, {}};
}

}  // namespace tabrelix::cli

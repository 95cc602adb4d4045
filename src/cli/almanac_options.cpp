#include "cli/almanac_options.h"

#include "almanac/almanac.h"
#include "cells/log_values.h"

namespace tabrelix::cli {

std::optional<double> readOptionNumber(std::string_view text) {
  const Result<double> number = tabrelix::cells::readNumber(text);
  if (!number) return std::nullopt;
  return *number;
}

Result<std::optional<double>> readNumberOption(const ParsedArguments& parsed, std::string_view name,
                                               double low, double high, std::string_view what) {
  const auto typed = parsed.last(name);
  if (!typed) return std::optional<double>();
  const auto value = readOptionNumber(*typed);
  if (!value || !(*value >= low && *value <= high))
    return Failure{invalidValueFault(name, *typed, what)};
  return value;
}

Result<std::optional<double>> readDut1(const ParsedArguments& parsed) {
  return readNumberOption(parsed, dut1Option.name, -0.9, 0.9,
                          "UT1 - UTC in seconds, from -0.9 to 0.9");
}

Result<EphemerisFolder> readEphemeris(const ParsedArguments& parsed) {
  const auto typed = parsed.last(ephemerisOption.name);
  if (!typed) return EphemerisFolder{tabrelix::almanac::defaultEphemerisPath, false};
  if (typed->size() > tabrelix::almanac::longestEphemerisPath)
    return Failure{invalidValueFault(ephemerisOption.name, *typed,
                                     "the path of a folder at most " +
                                         std::to_string(tabrelix::almanac::longestEphemerisPath) +
                                         " bytes long")};
  return EphemerisFolder{*typed, true};
}

}  // namespace tabrelix::cli

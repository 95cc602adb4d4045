/*
 * Reads the almanac options from an already parsed command line into typed values. Each reader
 * takes the last value given for its option and has three outcomes: a success holding an empty
 * optional when the option is absent, a success holding the value, or a failure worded by
 * invalidValueFault. The ephemeris folder differs in falling back to a default path. Callers must
 * therefore test the Result first and the optional inside it second.
 */
#include "cli/almanac_options.h"

#include "almanac/almanac.h"
#include "cells/log_values.h"

namespace tabrelix::cli {

// The reader's own reason is dropped here, since the caller words the fault with the option's
// name.
std::optional<double> readOptionNumber(std::string_view text) {
  const Result<double> number = tabrelix::cells::readNumber(text);
  if (!number) return std::nullopt;
  return *number;
}

Result<std::optional<double>> readNumberOption(const ParsedArguments& parsed,
                                               const KnownOption& option, double low, double high,
                                               std::string_view what) {
  const auto typed = parsed.last(option);
  if (!typed) return std::optional<double>();
  const auto value = readOptionNumber(*typed);
  // The range test is written as a negation so that NaN fails too: each comparison with NaN is
  // false. Both limits are accepted, so 0.9 passes for --dut1.
  if (!value || !(*value >= low && *value <= high))
    return Failure{invalidValueFault(option, *typed, what)};
  return value;
}

Result<std::optional<tabrelix::almanac::UtcSeconds>> readTimeOption(const ParsedArguments& parsed,
                                                                    const KnownOption& option) {
  const auto typed = parsed.last(option);
  if (!typed) return std::optional<tabrelix::almanac::UtcSeconds>();
  // Only the last value is checked: an earlier, malformed repeat of the option raises no fault.
  const auto time = tabrelix::cells::readUtcTime(*typed);
  if (!time)
    return Failure{invalidValueFault(option, *typed, "a UTC time such as 2026-06-21T19:40:00Z")};
  return std::optional(*time);
}

Result<std::optional<tabrelix::almanac::UtcDateTime>> readDateOption(
    const ParsedArguments& parsed) {
  const auto typed = parsed.last(dateOption);
  if (!typed) return std::optional<tabrelix::almanac::UtcDateTime>();
  const auto date = tabrelix::almanac::parseUtcDate(*typed);
  if (!date) return Failure{invalidValueFault(dateOption, *typed, "a date such as 2026-06-21")};
  // A well-formed date can still lie outside the ephemeris. Trying to make an instant of it finds
  // that out here, and gives a different message from that for a malformed date.
  if (!tabrelix::almanac::makeInstant(*date))
    return Failure{invalidValueFault(
        dateOption, *typed, "a date from 1800-01-03 to 2399-12-30 (the ephemeris' range)")};
  return std::optional(*date);
}

Result<std::optional<double>> readZone(const ParsedArguments& parsed) {
  const auto typed = parsed.last(zoneOption);
  if (!typed) return std::optional<double>();
  const auto zd = tabrelix::cells::readZoneHours(*typed);
  if (!zd)
    return Failure{invalidValueFault(
        zoneOption, *typed, "a zone description from -14 to +12 such as +9, -10 or -5:30")};
  return std::optional(*zd);
}

Result<std::optional<double>> readDut1(const ParsedArguments& parsed) {
  return readNumberOption(parsed, dut1Option, -0.9, 0.9, "UT1 - UTC in seconds, from -0.9 to 0.9");
}

Result<EphemerisFolder> readEphemeris(const ParsedArguments& parsed) {
  const auto typed = parsed.last(ephemerisOption);
  if (!typed) return EphemerisFolder{tabrelix::almanac::defaultEphemerisPath, false};
  // The length is counted in bytes, so a name with accented letters in UTF-8 reaches the limit
  // sooner. A path of exactly the limit is accepted.
  if (typed->size() > tabrelix::almanac::longestEphemerisPath)
    return Failure{invalidValueFault(ephemerisOption, *typed,
                                     "the path of a folder at most " +
                                         std::to_string(tabrelix::almanac::longestEphemerisPath) +
                                         " bytes long")};
  return EphemerisFolder{*typed, true};
}

Result<AlmanacOptions> readAlmanacOptions(const ParsedArguments& parsed) {
  const auto dut1 = readDut1(parsed);
  // The reason is wrapped in a new Failure because this function's Result holds another type.
  if (!dut1) return Failure{dut1.reason()};
  const auto ephemeris = readEphemeris(parsed);
  if (!ephemeris) return Failure{ephemeris.reason()};
  return AlmanacOptions{*dut1, *ephemeris};
}

}  // namespace tabrelix::cli

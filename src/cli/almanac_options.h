#pragma once

#include <optional>
#include <string>

#include "cli/arguments.h"
#include "core/result.h"

// The options of every companion that reads the built-in almanac (almanac,
// fix, and those to come), written once, and read by one reader each.
namespace tabrelix::cli {

inline constexpr KnownOption dut1Option{
    .name = "dut1",
    .takesValue = true,
    .valueName = "SECONDS",
    .help = "UT1 - UTC, from -0.9 to 0.9; without it UT1 is taken as UTC"};
inline constexpr KnownOption ephemerisOption{
    .name = "ephemeris",
    .takesValue = true,
    .valueName = "DIR",
    .help = "the folder of the ephemeris files (default /usr/share/libswe/ephe)"};

// A number as every option takes one: decimal, a sign and an exponent
// allowed, blanks around it ignored (the sight log's reader of numbers).
std::optional<double> readOptionNumber(std::string_view text);

// A number option within [low, high]: empty when not given, or the fault
// worded for it: "invalid --speed 'x': expected <what>".
Result<std::optional<double>> readNumberOption(const ParsedArguments& parsed, std::string_view name,
                                               double low, double high, std::string_view what);

// --dut1 of `parsed`: empty when not given; a failure when not a number or
// beyond 0.9 s, e.g. "invalid --dut1 '1.2': expected UT1 - UTC in seconds, from -0.9 to 0.9".
Result<std::optional<double>> readDut1(const ParsedArguments& parsed);

// --ephemeris of `parsed`, or the almanac's default folder; a path the
// ephemeris library cannot take whole is a failure.
struct EphemerisFolder {
  std::string path;
  bool given = false;  // --ephemeris was given: it overrides SE_EPHE_PATH
  // The run places only Aries and the stars: the files are opened (and
  // checked) only if a Sun, Moon or planet is placed after all.
  bool filesWhenNeeded = false;
};
Result<EphemerisFolder> readEphemeris(const ParsedArguments& parsed);

}  // namespace tabrelix::cli

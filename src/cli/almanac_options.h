#pragma once

#include <optional>
#include <string>

#include "almanac/time.h"
#include "cli/arguments.h"
#include "core/result.h"

// The options of every companion that reads the built-in almanac (almanac,
// fix, plan, noon, compass and those to come): the instant and the day
// asked about, the zone, UT1 and the ephemeris' folder, each written once
// and read by one reader each.
namespace tabrelix::cli {

// The instant asked about; each companion says what it is the instant of.
inline constexpr KnownOption atOption{
    .name = "at", .takesValue = true, .valueName = "TIME", .help = "the instant asked about (UTC)"};
// The day asked about by the ship's time; each companion says of what.
inline constexpr KnownOption dateOption{.name = "date",
                                        .takesValue = true,
                                        .valueName = "DATE",
                                        .help = "the day (YYYY-MM-DD) by the ship's time"};
// The zone description, read as the sight log's zone is.
inline constexpr KnownOption zoneOption{
    .name = "zone",
    .takesValue = true,
    .valueName = "ZD",
    .help = "the zone description, ZT + ZD = UT (+9 west of Greenwich, -10 east, -5:30)"};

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
Result<std::optional<double>> readNumberOption(const ParsedArguments& parsed,
                                               const KnownOption& option, double low, double high,
                                               std::string_view what);

// A UTC time option (--at, --dr-time) as the sight log reads its times:
// empty when not given.
Result<std::optional<tabrelix::almanac::UtcSeconds>> readTimeOption(const ParsedArguments& parsed,
                                                                    const KnownOption& option);

// --date: a day within the ephemeris' range.
Result<std::optional<tabrelix::almanac::UtcDateTime>> readDateOption(const ParsedArguments& parsed);

// --zone, in hours: the sight log's reader of a zone description
// (cells::readZoneHours), its one range and forms (-14 to +12, whole, half
// and quarter hours, a sign for any zone but 0).
Result<std::optional<double>> readZone(const ParsedArguments& parsed);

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

// The almanac a companion works from, as its options give it: UT1 - UTC
// and the ephemeris' folder.
struct AlmanacOptions {
  std::optional<double> dut1Sec;  // --dut1; empty: UT1 taken as UTC
  EphemerisFolder ephemeris;      // --ephemeris, or the default folder
  // UT1 - UTC in seconds for the almanac: 0 when --dut1 was not given.
  double ut1MinusUtcS() const { return dut1Sec.value_or(0.0); }
};

// --dut1, then --ephemeris, of `parsed`: the first fault of the two.
Result<AlmanacOptions> readAlmanacOptions(const ParsedArguments& parsed);

}  // namespace tabrelix::cli

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "core/result.h"
#include "ship/altitude_corrections.h"
#include "ship/dead_reckoning.h"
#include "ship/ship_settings.h"

// The options that say where the ship is and how the sextant is read, for
// every companion that asks (`tabrelix plan`, `noon`, `compass`), each
// written once with its help: one parser of a position, one reader of each
// value with its range (the sight log's, where the log has the value too)
// and the one wording of its fault, with the sight log's readers of angles,
// positions and times.
namespace tabrelix::cli {

inline constexpr KnownOption drOption{
    .name = "dr",
    .takesValue = true,
    .valueName = "LAT,LON",
    .help =
        "the DR position, e.g. \"41 20.0 N,65 30.0 W\" or 41.333,-65.5 (N and E "
        "positive); as two words too: --dr \"41 20.0 N\" \"65 30.0 W\""};
inline constexpr KnownOption drTimeOption{
    .name = "dr-time",
    .takesValue = true,
    .valueName = "TIME",
    .help = "the UTC time of the DR, e.g. 2026-06-21T08:00Z (default: noon of the day at the DR)"};
inline constexpr KnownOption courseOption{
    .name = "course",
    .takesValue = true,
    .valueName = "DEG",
    .help = "true course steered from the DR, 0 to 360 (default 0)"};
inline constexpr KnownOption speedOption{.name = "speed",
                                         .takesValue = true,
                                         .valueName = "KN",
                                         .help = "speed in knots (default 0: the ship stopped)"};
inline constexpr KnownOption eyeOption{.name = "eye",
                                       .takesValue = true,
                                       .valueName = "M",
                                       .help = "height of eye in metres (default 0)"};
inline constexpr KnownOption ieOption{
    .name = "ie",
    .takesValue = true,
    .valueName = "MIN",
    .help = "index error in minutes: \"1.5 on\", \"2.0 off\", or signed (+ on the arc)"};
inline constexpr KnownOption limbOption{
    .name = "limb",
    .takesValue = true,
    .valueName = "LIMB",
    .help = "the limb of the Sun or the Moon brought to the horizon (default lower)",
    .choices = "lower|upper|centre"};
inline constexpr KnownOption tempOption{.name = "temp",
                                        .takesValue = true,
                                        .valueName = "C",
                                        .help = "air temperature in degrees Celsius (default 10)"};
inline constexpr KnownOption pressureOption{.name = "pressure",
                                            .takesValue = true,
                                            .valueName = "HPA",
                                            .help = "air pressure in hectopascals (default 1010)"};
inline constexpr KnownOption horizonOption{
    .name = "horizon",
    .takesValue = true,
    .valueName = "HORIZON",
    .help =
        "the horizon measured from: sea (the default), artificial (Hs + IC halved, no dip, no "
        "--eye), or \"short D\", a shore D NM off"};
inline constexpr KnownOption sigmaOption{
    .name = "sigma",
    .takesValue = true,
    .valueName = "NM",
    .help = "the sextant's standard error of a line (default 1.0)"};

// A latitude as typed: signed decimal degrees (-33.5) or with N or S after it
// (33.5S, 33 30 S, 33°30'S). Empty when it is not one or beyond 90°.
std::optional<double> parseLatitude(std::string_view text);

// A longitude as typed, east positive: signed decimal degrees (-140.08) or
// with E or W (140 04.6 W, 140°04.6'W). Empty when it is not one or beyond 180°.
std::optional<double> parseLongitude(std::string_view text);

// A position as typed, the latitude first: with a comma between
// ("41 20.0 N,65 30.0 W", "41.333,-65.5"), or a blank ("36 09.0 N 140 04.6 W",
// "36.15 -140.0766"); each half named or in signed decimal degrees (N and E
// positive). The one parser of a position of every companion.
std::optional<tabrelix::ship::GeoPoint> parsePosition(std::string_view text);

// The words with `--dr LAT LON` given as two words joined into the one
// `--dr=LAT, LON`, so that every form of a position reads the same: the two
// words are joined when the first is no position by itself and the second
// is no option. Everything after `--` is left as it is.
std::vector<std::string> withPositionJoined(std::span<const std::string_view> arguments);

// `arguments` read against `knownOptions` as parseArguments reads them,
// a position given as two words joined first (withPositionJoined).
Result<ParsedArguments> parseWithPositionJoined(std::span<const std::string_view> arguments,
                                                std::span<const KnownOption> knownOptions);

// --dr of `parsed`: empty when not given, or the position, or its fault.
Result<std::optional<tabrelix::ship::GeoPoint>> readDr(const ParsedArguments& parsed);

// Each value of the ship and the sextant: empty when not given.
Result<std::optional<double>> readCourse(const ParsedArguments& parsed);  // --course, degrees
Result<std::optional<double>> readSpeed(const ParsedArguments& parsed);   // --speed, knots
Result<std::optional<double>> readEye(const ParsedArguments& parsed);     // --eye, metres, to 1000
Result<std::optional<double>> readIndexError(const ParsedArguments& parsed);   // --ie, minutes
Result<std::optional<double>> readTemperature(const ParsedArguments& parsed);  // --temp, °C
Result<std::optional<double>> readPressure(const ParsedArguments& parsed);     // --pressure, hPa
Result<std::optional<tabrelix::ship::Limb>> readLimb(const ParsedArguments& parsed);  // --limb
// --horizon, by the one reader of a horizon (ship::readHorizon).
Result<std::optional<tabrelix::ship::HorizonSetting>> readHorizonOption(
    const ParsedArguments& parsed);
// --sigma: the sextant's standard error of a line, in NM (the fix's and the
// planner's ellipses).
Result<std::optional<double>> readSigma(const ParsedArguments& parsed);

// A limb in the words --limb takes and the records write: "lower", "upper", "centre".
const char* limbName(tabrelix::ship::Limb limb);

// What the options say of the ship and the sextant (--dr, --dr-time,
// --course, --speed, --zone, --eye, --ie, --temp, --pressure, --limb,
// --horizon), each
// empty when not given; the first value that is not what it should be is
// the failure. What a log says stands under it (ship::optionsOverLog).
Result<tabrelix::ship::GivenSettings> readShipSettings(const ParsedArguments& parsed);

// The track of `given` (the options, or the options over a log): from its
// DR time, else `defaultTime`; a failure for a missing --dr, or a missing
// --dr-time when there is no default either.
Result<tabrelix::ship::Track> trackGiven(
    const tabrelix::ship::GivenSettings& given,
    const std::optional<tabrelix::almanac::UtcSeconds>& defaultTime);

}  // namespace tabrelix::cli

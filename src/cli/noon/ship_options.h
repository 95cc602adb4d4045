#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "core/result.h"
#include "daysights/local_noon.h"
#include "fix/dead_reckoning.h"

// The options that say where the ship is and how the sextant is read, shared
// by the companions of a navigator's day (`tabrelix noon`, `tabrelix
// compass`): each written once here, read by one reader each, with the sight
// log's readers of angles, positions and times.
namespace tabrelix::cli::noon {

inline constexpr KnownOption drOption{
    .name = "dr",
    .takesValue = true,
    .valueName = "LAT,LON",
    .help = "the DR position, e.g. \"41 20.0 N,65 30.0 W\" or 41.333,-65.5 (E and N positive)"};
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
    .help = "the Sun's limb brought to the horizon (default lower)",
    .choices = "lower|upper|centre"};
inline constexpr KnownOption tempOption{.name = "temp",
                                        .takesValue = true,
                                        .valueName = "C",
                                        .help = "air temperature in degrees Celsius (default 10)"};
inline constexpr KnownOption pressureOption{.name = "pressure",
                                            .takesValue = true,
                                            .valueName = "HPA",
                                            .help = "air pressure in hectopascals (default 1010)"};

// A position as typed: "LAT,LON" or "LAT LON", each named ("41 20.0 N",
// "65 30 W") or signed decimal degrees (N and E positive); the planner's
// reader of positions.
Result<tabrelix::fix::GeoPoint> readPosition(std::string_view text);

// The track from --dr, --dr-time, --course and --speed; `defaultTime` is the
// DR's time when --dr-time is not given. A failure for a missing --dr or a
// value that is not what it should be.
Result<tabrelix::fix::Track> readTrack(const ParsedArguments& parsed,
                                       const std::optional<almanac::UtcSeconds>& defaultTime);

// The sextant and the air from --eye, --ie, --limb, --temp and --pressure.
Result<daysights::SextantSetting> readSextant(const ParsedArguments& parsed);

}  // namespace tabrelix::cli::noon

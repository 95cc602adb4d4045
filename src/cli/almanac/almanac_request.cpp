/*
 * Turns the typed words into an AlmanacRequest, or into the text of the first fault found.
 * readAlmanacRequest parses the words against the `options` table, answers a standard action at
 * once, lets readOptions convert the values, and looks up the operands as bodies. Only then does
 * it judge the request as a whole: which options may go together, which mode they mean, and
 * whether the date or time lies within the ephemeris. The same table feeds the parser, the help
 * text and almanacOptions.
 */
#include "cli/almanac/almanac_request.h"

#include <algorithm>

#include "almanac/almanac.h"
#include "almanac/bodies.h"
#include "cli/almanac_options.h"
#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/ship_options.h"

namespace tabrelix::cli::almanac {

namespace {

namespace engine = tabrelix::almanac;

constexpr KnownOption dayOption{
    .name = "day",
    .takesValue = true,
    .valueName = "DATE",
    .help =
        "the daily page for DATE (YYYY-MM-DD): hourly GHA and Dec of Aries, Sun, Moon and "
        "planets, the stars, meridian passages, sunrise, sunset, twilights, moonrise, "
        "moonset"};
constexpr KnownOption latOption{
    .name = "lat",
    .takesValue = true,
    .valueName = "LATITUDE",
    .help =
        "rising and setting at one latitude (50.5, 33 30 S, -33.5) instead of the column of "
        "latitudes 72 N to 60 S"};
constexpr KnownOption lonOption{
    .name = "lon",
    .takesValue = true,
    .valueName = "LONGITUDE",
    .help =
        "with --lat: rising and setting at that place (140 04.6 W, -140.08), in UTC and "
        "zone time"};
// Has no takesValue, so it is a plain flag, asked for with parsed.has instead of parsed.last.
constexpr KnownOption listOption{.name = "list", .help = "list every body the almanac knows"};

constexpr KnownOption options[] = {
    atOption.withHelp("ISO 8601 UTC, e.g. 2026-12-24T18:30:15Z (seconds optional, fractions "
                      "allowed); without it, the system clock now"),
    dut1Option,
    dayOption,
    latOption,
    lonOption,
    zoneOption.withHelp("with --lon: the zone description, ZT + ZD = UT (+9, -10, -5:30); the "
                        "longitude's nautical zone by default"),
    listOption,
    formatOption,
    ephemerisOption,
    helpOption,
    versionOption,
};

// Fills the options of `parsed` into `request`; the first fault, if any.
std::optional<Failure> readOptions(const ParsedArguments& parsed, AlmanacRequest& request) {
  // Faults come out in the fixed order of these steps, not in the order typed: with a bad --dut1
  // and a bad --lat, the --dut1 is reported. After a fault `request` is only partly filled, and
  // the caller drops it.
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  request.format = *format;
  const auto dut1 = readDut1(parsed);
  if (!dut1) return Failure{dut1.reason()};
  request.ut1MinusUtcS = *dut1;
  // The almanac's instant in full ISO 8601, a leap second's own included.
  if (const auto at = parsed.last(atOption)) {
    const auto reading = engine::parseUtcTime(*at);
    if (!reading) return Failure{invalidValueFault(atOption, *at, reading.reason())};
    request.at = *reading;
  }
  if (const auto day = parsed.last(dayOption)) {
    const auto reading = engine::parseUtcDate(*day);
    if (!reading) return Failure{invalidValueFault(dayOption, *day, reading.reason())};
    request.day = *reading;
  }
  if (const auto lat = parsed.last(latOption)) {
    // parseLatitude gives an empty optional and no reason when it cannot read the text, so the
    // fault has to list the accepted forms itself. The test is for an empty optional, not for
    // zero, so the equator is accepted. 33 30 S is 33 + 30/60 south, held as -33.5.
    request.latitudeDeg = parseLatitude(*lat);
    if (!request.latitudeDeg)
      return Failure{
          invalidValueFault(latOption, *lat, "a latitude such as 50.5, 50.5N, 33 30 S or -33.5")};
  }
  if (const auto lon = parsed.last(lonOption)) {
    request.longitudeDeg = parseLongitude(*lon);
    if (!request.longitudeDeg)
      return Failure{invalidValueFault(
          lonOption, *lon, "a longitude such as 140 04.6 W, 140.08W, 33 30 E or -140.08")};
  }
  const auto zone = readZone(parsed);
  if (!zone) return Failure{zone.reason()};
  // Must stay empty when --zone is absent: readAlmanacRequest refuses a zone without --lon.
  request.zoneHours = *zone;
  const auto ephemeris = readEphemeris(parsed);
  if (!ephemeris) return Failure{ephemeris.reason()};
  request.ephemerisPath = ephemeris->path;
  request.ephemerisGiven = ephemeris->given;
  return std::nullopt;
}

// The fault of an --at beyond the ephemeris, if it is.
std::optional<Failure> checkRange(const std::optional<engine::UtcDateTime>& time,
                                  std::string_view typed) {
  // No --at means no typed time to blame, so there is nothing to check.
  if (!time) return std::nullopt;
  const auto instant = engine::makeInstant(*time);
  if (instant) return std::nullopt;
  return Failure{invalidValueFault(atOption, typed, instant.reason())};
}

}  // namespace

Result<AlmanacRequest> readAlmanacRequest(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> argumentsRead = parseArguments(arguments, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  AlmanacRequest request;
  // Comes before readOptions, so --help is answered even beside an unreadable --lat value. Words
  // that parseArguments refuses still fail first.
  request.standard = standardAction(parsed);
  if (request.standard) return request;
  if (auto fault = readOptions(parsed, request)) return *fault;
  for (const std::string& word : parsed.operands) {
    const auto body = engine::findBody(word);
    if (!body) return Failure{engine::unknownBodyText(word)};
    // Compares the bodies found, not the words typed, so two spellings of one star give one entry.
    // The first mention fixes its place in the order.
    if (std::find(request.bodies.begin(), request.bodies.end(), *body) == request.bodies.end())
      request.bodies.push_back(*body);
  }
  const bool list = parsed.has(listOption);
  const bool day = request.day.has_value();
  // Counts the kinds of request: --list with --day gives 1 + 1 + 0 = 2 and fails. A count of 0
  // passes here and ends in the "missing BODY" fault below.
  if (list + day + !request.bodies.empty() > 1)
    return Failure{"give one of BODY..., --list or --day"};
  if (request.at && request.bodies.empty())
    return Failure{"--at needs a BODY (the daily page takes --day)"};
  // These tests form a chain: --zone needs --lon, --lon needs --lat, --lat needs --day. Each one
  // checks only its neighbour, so dropping one would let the options after it through without a
  // day.
  if (request.latitudeDeg && !day) return Failure{"--lat goes with --day"};
  if (request.longitudeDeg && !request.latitudeDeg)
    return Failure{"--lon goes with --day and --lat (the place's latitude)"};
  if (request.zoneHours && !request.longitudeDeg) return Failure{"--zone goes with --lon"};
  if (list) {
    request.mode = AlmanacMode::list;
  } else if (day) {
    request.mode = AlmanacMode::day;
    // The page runs to 00h of the next day, which must be served too.
    const auto midnight = engine::makeInstant(*request.day);
    // A failed midnight is passed on as it is, so `next` is a failure if either end of the page
    // cannot be served.
    const auto next = midnight ? engine::addSeconds(*midnight, 86400.0) : midnight;
    if (!next)
      return Failure{
          // The dereference holds because request.day is set only when --day was given.
          invalidValueFault(dayOption, *parsed.last(dayOption),
                            "a date from 1800-01-02 to 2399-12-30 (the ephemeris' range)")};
  } else if (!request.bodies.empty()) {
    request.mode = AlmanacMode::places;
    // The empty fallback text is not used: checkRange returns before it reads `typed` when there
    // is no --at.
    if (auto fault = checkRange(request.at, parsed.last(atOption).value_or(""))) return *fault;
  } else {
    return Failure{"missing BODY: expected a body name, --list or --day DATE"};
  }
  return request;
}

// The span views the constant table above, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const KnownOption> almanacOptions() {
  return options;
}

std::string almanacHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix almanac [OPTION]... BODY...",
      "tabrelix almanac --day=DATE [--lat=LATITUDE] [OPTION]...",
      "tabrelix almanac --day=DATE --lat=LAT --lon=LON [--zone=ZD] [OPTION]...",
      "tabrelix almanac --list [--format=FORMAT]",
  };
  return companionHelpText(
      usage,
      "The nautical almanac, computed: for each BODY at one instant its GHA and\n"
      "declination to 0.1', with SHA for stars, v and d for the Sun, Moon and\n"
      "planets, semi-diameter for the Sun and Moon, and horizontal parallax for\n"
      "the Moon, Venus and Mars. Bodies: Sun, Moon, Venus, Mars, Jupiter, Saturn,\n"
      "Aries and the 57 navigational stars and Polaris, by name in any case\n"
      "(\"Rigil Kent.\" or \"Rigil Kentaurus\").\n",
      options,
      "Exit status: 0 printed, 2 bad argument, 1 any other failure (the ephemeris\n"
      "files cannot be read, the output cannot be written).\n");
}

}  // namespace tabrelix::cli::almanac

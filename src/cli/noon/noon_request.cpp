/*
 * Reads the words after the command's name into a request and settles it into the track, day, zone
 * and sextant the noon is worked from. Reading and settling are separate steps because a log's
 * settings may fill what the options leave out: without a log readNoonRequest settles at once,
 * with one the caller passes the request to settleNoonRequest after reading the log.
 */
#include "cli/noon/noon_request.h"

#include <string>
#include <vector>

#include "cli/almanac_options.h"
#include "cli/ship_options.h"
#include "fix/log_settings.h"

namespace tabrelix::cli::noon {

namespace {

namespace engine = tabrelix::almanac;

// Serves both the parser and the help text, so an option added here is accepted and listed at
// once, but its value still has to be read below.
constexpr KnownOption options[] = {
    drOption,
    drTimeOption,
    courseOption,
    speedOption,
    dateOption.withHelp("the ship's date (YYYY-MM-DD), by the zone she keeps where one is given; "
                        "default the ship's date at --dr-time"),
    zoneOption.withHelp("the zone description in hours, W positive (+4 keeps UTC = zone time + 4 "
                        "h; -5:30, -9:45); default the log's zone, else the DR's own"),
    eyeOption,
    ieOption,
    limbOption,
    tempOption,
    pressureOption,
    dut1Option,
    formatOption,
    ephemerisOption,
    helpOption,
    versionOption,
};

// Every option but the ship's and the sextant's, read into `request`; the
// first fault.
std::optional<Failure> readSettings(const ParsedArguments& parsed, NoonRequest& request) {
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  request.format = *format;
  const auto date = readDateOption(parsed);
  if (!date) return Failure{date.reason()};
  // May be empty: a missing --date is no fault yet, as the DR's time or the log can still give the
  // day.
  request.dateGiven = *date;
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  request.almanac = *almanac;
  return std::nullopt;
}

}  // namespace

std::span<const KnownOption> noonOptions() {
  return options;
}

Result<NoonRequest> readNoonRequest(std::span<const std::string_view> given) {
  const Result<ParsedArguments> argumentsRead = parseWithPositionJoined(given, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  NoonRequest request;
  request.standard = standardAction(parsed);
  // Leaves before the operands and values are checked, so --help works without a DR or a date; the
  // track and day are then unset.
  if (request.standard) return request;
  if (parsed.operands.size() > 1)
    return Failure{"unexpected argument '" + parsed.operands[1] + "': expected one sight log"};
  const auto ship = readShipSettings(parsed);
  if (!ship) return Failure{ship.reason()};
  request.given = *ship;
  if (auto fault = readSettings(parsed, request)) return *fault;
  if (!parsed.operands.empty()) {
    request.logPath = parsed.operands.front();
    return request;  // settled once the log is read
  }
  return settleNoonRequest(std::move(request), nullptr);
}

Result<NoonRequest> settleNoonRequest(NoonRequest request, const tabrelix::fix::SightLog* log) {
  const tabrelix::ship::GivenSettings given =
      log ? tabrelix::fix::optionsOverLog(request.given, *log) : request.given;
  const auto dr = given.dr();
  // The ship's date: --date, or the date of the DR's time by the ship's
  // clock (the zone she keeps where one is given).
  std::optional<engine::UtcDateTime> date = request.dateGiven;
  // With a DR time of 02:00 UTC on 21 June and zone +5, the ship's clock shows 21:00 on 20 June,
  // so the day is the 20th. Without a DR the plain UTC date stands in.
  if (!date && given.drTimeSec)
    date = dr ? tabrelix::ship::shipDateAt(*given.drTimeSec, dr->lonDeg, given.zoneHours)
              : engine::utcDateTimeAt(*given.drTimeSec);
  // Asks for the date only when there is a DR; with neither, the fault is left to trackGiven.
  if (!date && dr)
    return Failure{"missing --date: expected the day of the noon sight, e.g. --date=2026-06-21"};
  // Without a time of its own the DR stands at 12 h of the ship's date.
  std::optional<engine::UtcSeconds> noonAtDr;
  if (date && dr) noonAtDr = tabrelix::ship::shipNoon(*date, dr->lonDeg, given.zoneHours);
  const auto track = trackGiven(given, noonAtDr);
  if (!track) return Failure{track.reason()};
  request.track = *track;
  // Counts on trackGiven having refused settings without a DR, the one case in which the date can
  // still be empty here.
  request.date = *date;
  // Stays empty when no zone was given, so that the report can take it from the longitude at the
  // passage.
  request.zoneDescriptionH = given.zoneHours;
  request.sextant = tabrelix::ship::sextantOf(given);
  return request;
}

std::string noonHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix noon --dr=LAT,LON --date=DATE [OPTION]...",
      "tabrelix noon --dr=LAT,LON --dr-time=TIME --course=DEG --speed=KN",
      "tabrelix noon [OPTION]... LOG",
  };
  // The option list follows the table above, but the settings and exit statuses named in the prose
  // have to be kept in step by hand.
  return companionHelpText(
      usage,
      "Local apparent noon at the DR carried along its course and speed: the\n"
      "Sun's meridian passage to the second in UTC and zone time, its meridian\n"
      "altitude Ho and the sextant altitude Hs to preset (every correction of\n"
      "'tabrelix fix' undone), and when the Sun really stops rising on a ship\n"
      "running north or south, and how much higher it then stands. A sight LOG's\n"
      "settings (the DR, course, speed, eye, index error, air) stand for the\n"
      "options not given.\n",
      options,
      "Exit status: 0 printed, 2 bad argument, 65 bad data in the log, 1 any other\n"
      "failure (the ephemeris files or the log cannot be read, the output cannot be\n"
      "written).\n");
}

}  // namespace tabrelix::cli::noon

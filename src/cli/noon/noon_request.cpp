#include "cli/noon/noon_request.h"

#include <string>
#include <vector>

#include "cells/log_values.h"
#include "cli/almanac_options.h"
#include "cli/ship_options.h"

namespace tabrelix::cli::noon {

namespace {

namespace engine = tabrelix::almanac;

constexpr KnownOption options[] = {
    drOption,
    drTimeOption,
    courseOption,
    speedOption,
    {.name = "date",
     .takesValue = true,
     .valueName = "DATE",
     .help = "the day (YYYY-MM-DD) by the ship's time; default the date of --dr-time"},
    {.name = "zone",
     .takesValue = true,
     .valueName = "ZD",
     .help = "the zone description in hours, W positive (+4 keeps UTC = zone time + 4 h); "
             "default the DR's own zone"},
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

// The local day: --date, or the date of --dr-time.
Result<engine::UtcDateTime> readDate(const ParsedArguments& parsed) {
  const auto date = readDateOption(parsed);
  if (!date) return Failure{date.reason()};
  if (*date) return **date;
  const auto time = readTimeOption(parsed, drTimeOption.name);
  if (!time) return Failure{time.reason()};
  if (*time) return engine::utcDateTimeAt(**time);
  return Failure{"missing --date: expected the day of the noon sight, e.g. --date=2026-06-21"};
}

// Every option but the track's, read into `request`; the first fault.
std::optional<Failure> readSettings(const ParsedArguments& parsed, NoonRequest& request) {
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  request.format = *format;
  const auto zone = readZone(parsed);
  if (!zone) return Failure{zone.reason()};
  request.zoneDescriptionH = *zone;
  const auto sextant = readSextant(parsed);
  if (!sextant) return Failure{sextant.reason()};
  request.sextant = *sextant;
  const auto dut1 = readDut1(parsed);
  if (!dut1) return Failure{dut1.reason()};
  request.dut1Given = dut1->has_value();
  request.ut1MinusUtcS = dut1->value_or(0.0);
  const auto ephemeris = readEphemeris(parsed);
  if (!ephemeris) return Failure{ephemeris.reason()};
  request.ephemerisPath = ephemeris->path;
  request.ephemerisGiven = ephemeris->given;
  return std::nullopt;
}

}  // namespace

std::span<const KnownOption> noonOptions() {
  return options;
}

Result<NoonRequest> readNoonRequest(std::span<const std::string_view> given,
                                    const tabrelix::fix::LogSettings* fromLog) {
  // The log's settings as options before the words given, which win (the
  // last of an option given is the one read).
  std::vector<std::string> words;
  if (fromLog) {
    const auto& l = *fromLog;
    if (l.drLatDeg && l.drLonDeg)
      words.push_back("--dr=" + fullPrecision(*l.drLatDeg) + "," + fullPrecision(*l.drLonDeg));
    if (l.drTimeSec) words.push_back("--dr-time=" + engine::formatUtcInFull(*l.drTimeSec));
    const auto add = [&](const char* name, const std::optional<double>& v, bool sign = false) {
      if (v)
        words.push_back(std::string("--") + name + "=" + (sign && *v >= 0 ? "+" : "") +
                        fullPrecision(*v));
    };
    add("course", l.courseDeg);
    add("speed", l.speedKn);
    add("eye", l.heightOfEyeM);
    add("ie", l.indexErrorMin, true);
    add("temp", l.temperatureC);
    add("pressure", l.pressureHpa);
  }
  const std::vector<std::string> joined = withPositionJoined(given);
  words.insert(words.end(), joined.begin(), joined.end());
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const Result<ParsedArguments> argumentsRead = parseArguments(arguments, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  NoonRequest request;
  request.standard = standardAction(parsed);
  if (request.standard) return request;
  if (parsed.operands.size() > 1)
    return Failure{"unexpected argument '" + parsed.operands[1] + "': expected one sight log"};
  if (!parsed.operands.empty()) {
    request.logPath = parsed.operands.front();
    if (!fromLog) return request;  // read again once the log's settings are known
  }
  if (auto fault = readSettings(parsed, request)) return *fault;
  const auto dr = parsed.last(drOption.name);
  const auto position = dr ? parsePosition(*dr) : std::nullopt;
  const auto date = readDate(parsed);
  if (!date && (position || parsed.has(drTimeOption.name))) return Failure{date.reason()};
  // Without --dr-time the DR stands at 12 h local mean time of the day.
  std::optional<engine::UtcSeconds> noonAtDr;
  if (date && position)
    noonAtDr =
        engine::utcSecondsOf(engine::atSecondsOfDay(*date, 43200.0)) - position->lonDeg * 240.0;
  const auto track = readTrack(parsed, noonAtDr);
  if (!track) return Failure{track.reason()};
  request.track = *track;
  request.date = *date;
  return request;
}

std::string noonHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix noon --dr=LAT,LON --date=DATE [OPTION]...",
      "tabrelix noon --dr=LAT,LON --dr-time=TIME --course=DEG --speed=KN",
      "tabrelix noon [OPTION]... LOG",
  };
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

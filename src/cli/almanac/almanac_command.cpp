#include "cli/almanac/almanac_command.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "almanac/almanac.h"
#include "almanac/daily_page.h"
#include "cli/almanac/almanac_request.h"
#include "cli/almanac/daily_report.h"
#include "cli/almanac/place_report.h"
#include "cli/arguments.h"
#include "cli/printable_text.h"
#include "core/checked_write.h"

namespace tabrelix::cli {

namespace {

constexpr std::string_view commandName = "tabrelix almanac";

// Reports a bad argument: one line on standard error, status 2.
int badArgument(const std::string& fault) {
  std::fprintf(stderr, "%s: %s\n", commandName.data(), printableText(fault).c_str());
  return 2;
}

// The system clock now, as a UTC date and time.
almanac::UtcDateTime clockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const duration<double> sinceMidnight = now - day;
  return almanac::atSecondsOfDay(
      {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
       static_cast<int>(static_cast<unsigned>(date.day()))},
      sinceMidnight.count());
}

// The bodies at the instant asked for.
int runPlaces(const AlmanacRequest& request, const almanac::Almanac& almanac) {
  const auto instant =
      almanac::makeInstant(request.at.value_or(clockNow()), request.ut1MinusUtcS.value_or(0.0));
  if (!instant) return badArgument("invalid --at: expected " + instant.reason());
  std::vector<almanac::BodyPlace> places;
  for (const almanac::Body body : request.bodies) {
    const auto place = almanac.place(body, *instant);
    if (!place.place) {
      std::fprintf(stderr, "%s: %s\n", commandName.data(), place.error.c_str());
      return 1;
    }
    places.push_back(*place.place);
  }
  return writeStandardOutput(
      placeReport(*instant, almanac.ghaAriesDeg(*instant), places, request.format), commandName);
}

// The daily page of the date asked for.
int runDay(const AlmanacRequest& request, const almanac::Almanac& almanac) {
  std::vector<double> latitudes;
  if (request.latitudeDeg)
    latitudes.push_back(*request.latitudeDeg);
  else
    latitudes.assign(almanac::almanacLatitudesDeg().begin(), almanac::almanacLatitudesDeg().end());
  const auto page =
      almanac::dailyPage(almanac, *request.day, request.ut1MinusUtcS.value_or(0.0), latitudes);
  if (!page) {
    std::fprintf(stderr, "%s: %s\n", commandName.data(), page.reason().c_str());
    return 1;
  }
  return writeStandardOutput(dailyReport(*page, request.format, request.ut1MinusUtcS.has_value()),
                             commandName);
}

}  // namespace

std::string_view almanacHelpText() {
  return "usage: tabrelix almanac BODY... [--at TIME] [--dut1 SECONDS] [--format=text|csv|json]\n"
         "       tabrelix almanac --day DATE [--lat LATITUDE] [--dut1 SECONDS] [--format=...]\n"
         "       tabrelix almanac --list [--format=...]\n"
         "\n"
         "The nautical almanac, computed: for each BODY at one instant its GHA and\n"
         "declination to 0.1', with SHA for stars, v and d for the Sun, Moon and\n"
         "planets, semi-diameter for the Sun and Moon, and horizontal parallax for\n"
         "the Moon, Venus and Mars. Bodies: Sun, Moon, Venus, Mars, Jupiter, Saturn,\n"
         "Aries and the 57 navigational stars and Polaris, by name in any case\n"
         "(\"Rigil Kent.\" or \"Rigil Kentaurus\").\n"
         "\n"
         "  --at TIME          ISO 8601 UTC, e.g. 2026-12-24T18:30:15Z (seconds optional,\n"
         "                     fractions allowed); without it, the system clock now\n"
         "  --dut1 SECONDS     UT1 - UTC, at most 0.9; without it UT1 is taken as UTC\n"
         "  --day DATE         the daily page for DATE (YYYY-MM-DD): hourly GHA and Dec\n"
         "                     of Aries, Sun, Moon and planets, the stars, meridian\n"
         "                     passages, sunrise, sunset, twilights, moonrise, moonset\n"
         "  --lat LATITUDE     rising and setting at one latitude (50.5, 33 30 S, -33.5)\n"
         "                     instead of the column of latitudes 72 N to 60 S\n"
         "  --list             list every body the almanac knows\n"
         "  --format=FORMAT    text (default), csv or json: every figure in full\n"
         "  --ephemeris DIR    the folder of the ephemeris files\n"
         "                     (default /usr/share/libswe/ephe)\n"
         "  -h, --help         show this text and exit\n";
}

int runAlmanacCommand(std::span<const std::string_view> arguments) {
  const AlmanacRequestReading reading = readAlmanacRequest(arguments);
  if (!reading.request) {
    if (!reading.optionFault) return badArgument(reading.fault);
    std::fputs(printableText(usageErrorText(commandName, reading.fault)).c_str(), stderr);
    return 2;
  }
  const AlmanacRequest& request = *reading.request;
  if (request.mode == AlmanacMode::help) return writeStandardOutput(almanacHelpText(), commandName);
  if (request.mode == AlmanacMode::list)
    return writeStandardOutput(bodyListReport(request.format), commandName);
  // The ephemeris library reads SE_EPHE_PATH in preference to the folder it
  // is given: a folder given on the command line must win.
  if (request.ephemerisGiven) ::unsetenv("SE_EPHE_PATH");
  const auto opened = almanac::Almanac::open(request.ephemerisPath);
  if (!opened.almanac) {
    const char* environment = std::getenv("SE_EPHE_PATH");
    const std::string note =
        !request.ephemerisGiven && environment && *environment
            ? std::string(" (SE_EPHE_PATH='") + environment + "' is read instead)"
            : std::string();
    std::fprintf(stderr, "%s: %s%s\n", commandName.data(), opened.error.c_str(), note.c_str());
    return 1;
  }
  if (request.mode == AlmanacMode::places) return runPlaces(request, *opened.almanac);
  return runDay(request, *opened.almanac);
}

}  // namespace tabrelix::cli

#include "cli/almanac/almanac_command.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/place_phenomena.h"
#include "cli/almanac/daily_report.h"
#include "cli/almanac/place_phenomena_report.h"
#include "cli/almanac/place_report.h"
#include "core/checked_write.h"

namespace tabrelix::cli::almanac {

namespace {

namespace engine = tabrelix::almanac;

constexpr std::string_view commandName = "tabrelix almanac";

CommandOutcome printed(std::string text, OutputFormat format) {
  CommandOutcome outcome;
  outcome.out = std::move(text);
  outcome.outIsText = format == OutputFormat::text;
  return outcome;
}

// The system clock now, as a UTC date and time.
engine::UtcDateTime clockNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const duration<double> sinceMidnight = now - day;
  return engine::atSecondsOfDay(
      {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
       static_cast<int>(static_cast<unsigned>(date.day()))},
      sinceMidnight.count());
}

// The bodies at the instant asked for.
CommandOutcome workPlaces(const AlmanacRequest& request, const engine::Almanac& almanac,
                          const engine::UtcDateTime& now) {
  const auto instant =
      engine::makeInstant(request.at.value_or(now), request.ut1MinusUtcS.value_or(0.0));
  if (!instant) {
    CommandOutcome fault;
    fault.status = 2;
    fault.err = usageErrorText(commandName, "invalid --at: expected " + instant.reason());
    return fault;
  }
  const engine::Sky sky = almanac.skyAt(*instant);  // one Earth frame for all the bodies
  std::vector<engine::BodyPlace> places;
  for (const engine::Body body : request.bodies) {
    const auto place = sky.place(body);
    if (!place) return failedOutcome(commandName, place.reason());
    places.push_back(*place);
  }
  return printed(placeReport(*instant, sky.ghaAriesDeg(), places, request.format), request.format);
}

// Rising, setting and twilight at the place asked for, in UTC and zone time.
CommandOutcome workPlacePhenomena(const AlmanacRequest& request, const engine::Almanac& almanac) {
  const double zone = request.zoneHours.value_or(engine::nauticalZoneHours(*request.longitudeDeg));
  const auto place =
      engine::phenomenaAtPlace(almanac, *request.day, request.ut1MinusUtcS.value_or(0.0),
                               *request.latitudeDeg, *request.longitudeDeg, zone);
  if (!place) return failedOutcome(commandName, place.reason());
  return printed(placePhenomenaReport(*place, request.format, request.zoneHours.has_value()),
                 request.format);
}

// The daily page of the date asked for.
CommandOutcome workDay(const AlmanacRequest& request, const engine::Almanac& almanac) {
  if (request.longitudeDeg) return workPlacePhenomena(request, almanac);
  std::vector<double> latitudes;
  if (request.latitudeDeg)
    latitudes.push_back(*request.latitudeDeg);
  else
    latitudes.assign(engine::almanacLatitudesDeg().begin(), engine::almanacLatitudesDeg().end());
  const auto page =
      engine::dailyPage(almanac, *request.day, request.ut1MinusUtcS.value_or(0.0), latitudes);
  if (!page) return failedOutcome(commandName, page.reason());
  return printed(dailyReport(*page, request.format, request.ut1MinusUtcS.has_value()),
                 request.format);
}

}  // namespace

CommandOutcome workAlmanac(const AlmanacRequest& request, const engine::Almanac* almanac,
                           const engine::UtcDateTime& now) {
  switch (request.mode) {
    case AlmanacMode::list:
      return printed(bodyListReport(request.format), request.format);
    case AlmanacMode::places:
      if (almanac == nullptr) break;
      return workPlaces(request, *almanac, now);
    case AlmanacMode::day:
      if (almanac == nullptr) break;
      return workDay(request, *almanac);
  }
  return failedOutcome(commandName, "no almanac to work from");
}

int runAlmanac(std::span<const std::string_view> arguments) {
  return runGuarded(commandName, [&] {
    const Result<AlmanacRequest> reading = readAlmanacRequest(arguments);
    if (!reading) return reportUsageFault(commandName, reading.reason());
    const AlmanacRequest& request = *reading;
    if (request.standard)
      return answerStandardAction(*request.standard, commandName, almanacHelpText());
    if (request.mode == AlmanacMode::list)
      return writeOutcomeTexts(workAlmanac(request, nullptr, {}), commandName);
    // The ephemeris library reads SE_EPHE_PATH in preference to the folder it
    // is given: a folder given on the command line must win.
    if (request.ephemerisGiven) ::unsetenv("SE_EPHE_PATH");
    // Aries and the stars need no ephemeris file: none is opened for them.
    const bool filesNeeded =
        request.mode == AlmanacMode::day ||
        std::any_of(request.bodies.begin(), request.bodies.end(), [](engine::Body body) {
          return body.kind != engine::BodyKind::aries && body.kind != engine::BodyKind::star;
        });
    const auto opened = filesNeeded ? engine::Almanac::open(request.ephemerisPath)
                                    : engine::Almanac::openWhenNeeded(request.ephemerisPath);
    if (!opened) {
      const char* environment = std::getenv("SE_EPHE_PATH");
      const std::string note =
          !request.ephemerisGiven && environment && *environment
              ? std::string(" (SE_EPHE_PATH='") + environment + "' is read instead)"
              : std::string();
      return reportFailure(commandName, opened.reason() + note);
    }
    return writeOutcomeTexts(workAlmanac(request, &*opened, clockNow()), commandName);
  });
}

}  // namespace tabrelix::cli::almanac

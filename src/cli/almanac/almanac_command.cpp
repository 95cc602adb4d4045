/*
 * Works the almanac command: the bodies' places at an instant, the daily page of a date, rising,
 * setting and twilight at one place, or the list of bodies. The request's mode and the values it
 * holds choose which. The functions here hand back a CommandOutcome with the report or the fault
 * rather than printing it. What a run needs is stated apart from its work, and the two must agree:
 * the list asks for no ephemeris and is the one mode that works with a null almanac.
 */
#include "cli/almanac/almanac_command.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "almanac/daily_page.h"
#include "almanac/place_phenomena.h"
#include "cli/almanac/place_phenomena_report.h"
#include "cli/almanac/place_report.h"
#include "cli/companion_runner.h"
#include "cli/daily_report.h"

namespace tabrelix::cli::almanac {

namespace {

namespace engine = tabrelix::almanac;

constexpr std::string_view commandName = "tabrelix almanac";

// Wraps a finished report, and marks it as text only in the text format, so that other formats can
// be told apart when written out.
CommandOutcome printed(std::string text, OutputFormat format) {
  CommandOutcome outcome;
  outcome.out = std::move(text);
  outcome.outIsText = format == OutputFormat::text;
  return outcome;
}

// A moment of the system clock as a UTC date and time.
engine::UtcDateTime utcDateTimeOf(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  // floor goes to the earlier midnight even for moments before 1970, where a plain cast would
  // round towards zero and leave a negative time of day.
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const duration<double> sinceMidnight = now - day;
  // chrono's month and day convert to unsigned only, and only when asked, hence the two casts.
  return engine::atSecondsOfDay(
      {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
       static_cast<int>(static_cast<unsigned>(date.day()))},
      sinceMidnight.count());
}

// The bodies at the instant asked for.
CommandOutcome workPlaces(const AlmanacRequest& request, const engine::Almanac& almanac,
                          const engine::UtcDateTime& now) {
  // The time asked for wins over the clock, and UT1-UTC counts as 0 when not given.
  const auto instant =
      engine::makeInstant(request.at.value_or(now), request.ut1MinusUtcS.value_or(0.0));
  // An instant that cannot be made is answered as a usage error with status 2, apart from the
  // failures of the work itself.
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
    // The first body that fails ends the run with its reason; no report of the bodies before it is
    // given.
    if (!place) return failedOutcome(commandName, place.reason());
    places.push_back(*place);
  }
  return printed(placeReport(*instant, sky.ghaAriesDeg(), places, request.format), request.format);
}

// Rising, setting and twilight at the place asked for, in UTC and zone time.
CommandOutcome workPlacePhenomena(const AlmanacRequest& request, const engine::Almanac& almanac) {
  // The longitude, day and latitude are read without a test: workDay has seen the longitude, but
  // the day and latitude must have been made sure of when the request was read.
  const double zone = request.zoneHours.value_or(engine::nauticalZoneHours(*request.longitudeDeg));
  const auto place =
      engine::phenomenaAtPlace(almanac, *request.day, request.ut1MinusUtcS.value_or(0.0),
                               *request.latitudeDeg, *request.longitudeDeg, zone);
  if (!place) return failedOutcome(commandName, place.reason());
  // The report is told whether the zone was asked for or worked out from the longitude.
  return printed(placePhenomenaReport(*place, request.format, request.zoneHours.has_value()),
                 request.format);
}

// The daily page of the date asked for.
CommandOutcome workDay(const AlmanacRequest& request, const engine::Almanac& almanac) {
  // A longitude turns the request into one for a single place. A latitude alone still gives the
  // daily page, narrowed to that latitude.
  if (request.longitudeDeg) return workPlacePhenomena(request, almanac);
  std::vector<double> latitudes;
  if (request.latitudeDeg)
    latitudes.push_back(*request.latitudeDeg);
  else
    latitudes.assign(engine::almanacLatitudesDeg().begin(), engine::almanacLatitudesDeg().end());
  const auto page =
      engine::dailyPage(almanac, *request.day, request.ut1MinusUtcS.value_or(0.0), latitudes);
  if (!page) return failedOutcome(commandName, page.reason());
  // The flag lets the report tell a UT1-UTC given as 0 from one left out, since both reach
  // dailyPage as 0.0.
  return printed(dailyReport(*page, request.format, request.ut1MinusUtcS.has_value()),
                 request.format);
}

}  // namespace

CommandOutcome workAlmanac(const AlmanacRequest& request, const engine::Almanac* almanac,
                           const engine::UtcDateTime& now) {
  // A mode that needs the almanac breaks out when there is none and meets the one failure after
  // the switch. The time now matters only for places with no time asked for.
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

namespace {

// What a run needs: the almanac, but for the list of bodies.
RunNeeds almanacNeeds(const AlmanacRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  // The list leaves the ephemeris unset. The daily page never counts as stars alone; for places a
  // single body of another kind, say a planet beside Aries, is enough to need the file.
  if (request.mode != AlmanacMode::list) {
    // Aries and the stars need no ephemeris file: none is opened for them.
    const bool starsAlone =
        request.mode == AlmanacMode::places &&
        std::all_of(request.bodies.begin(), request.bodies.end(), [](engine::Body body) {
          return body.kind == engine::BodyKind::aries || body.kind == engine::BodyKind::star;
        });
    needs.ephemeris = EphemerisFolder{request.ephemerisPath, request.ephemerisGiven, starsAlone};
  }
  return needs;
}

// Fits workAlmanac to the form the runner calls, turning its clock reading into a UTC date and
// time. The almanac pointer is passed on as it is, null included.
CommandOutcome almanacWork(const AlmanacRequest& request, CompanionInputs& inputs) {
  return workAlmanac(request, inputs.almanac, utcDateTimeOf(inputs.now));
}

constexpr Companion<AlmanacRequest> almanacCompanion{
    .command = commandName,
    .read = readAlmanacRequest,
    .help = almanacHelpText,
    .needs = almanacNeeds,
    .work = almanacWork,
};

}  // namespace

int runAlmanac(std::span<const std::string_view> arguments) {
  return runCompanion(almanacCompanion, arguments);
}

}  // namespace tabrelix::cli::almanac

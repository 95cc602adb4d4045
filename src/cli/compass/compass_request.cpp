/*
 * Turns the words after the command into a CompassRequest, or into the first fault met. One option
 * table serves both the parser and the help text. Settings shared by the modes are read first;
 * then a log operand, --amplitude, or else --at or --dr picks the mode, and a reader for that mode
 * fills in the rest. The ship settings pass between these steps in a local, because the track can
 * be laid only once the mode has given its time.
 */
#include "cli/compass/compass_request.h"

#include "cells/log_values.h"
#include "cli/almanac_options.h"
#include "cli/paper_option.h"
#include "cli/ship_options.h"
#include "daysights/compass_log.h"
#include "draw/render.h"

namespace tabrelix::cli::compass {

namespace {

namespace engine = tabrelix::almanac;

constexpr KnownOption bodyOption{.name = "body",
                                 .takesValue = true,
                                 .valueName = "BODY",
                                 .help = "the body whose bearing was taken (default the Sun)"};
constexpr KnownOption bearingOption{.name = "bearing",
                                    .takesValue = true,
                                    .valueName = "DEG",
                                    .help = "the body's bearing by compass, 0 to 360"};
constexpr KnownOption variationOption{
    .name = "variation",
    .takesValue = true,
    .valueName = "VAR",
    .help = "the variation, e.g. 14.5W, 3E or -14.5 (E positive): gives the deviation"};
constexpr KnownOption headOption{.name = "head",
                                 .takesValue = true,
                                 .valueName = "DEG",
                                 .help = "the ship's head by compass, shown with the deviation"};
constexpr KnownOption amplitudeOption{
    .name = "amplitude",
    .takesValue = true,
    .valueName = "EVENT",
    .help = "the Sun's bearing at its rising or setting on --date",
    .choices = "rising|setting"};
// The choices string is what the typed value is matched against, and the reader then tests for
// "visible" by name, so a renamed choice has to change in both places.
constexpr KnownOption momentOption{
    .name = "moment",
    .takesValue = true,
    .valueName = "MOMENT",
    .help =
        "the amplitude's moment a --bearing was taken at: the Sun's centre on the celestial "
        "horizon (default), or its lower limb a semi-diameter above the visible horizon",
    .choices = "theoretical|visible"};
// Takes no value: its presence alone sets keepAll.
constexpr KnownOption keepAllOption{
    .name = "keep-all",
    .help =
        "with a LOG: keep the bearings that stand out in the card (by default each is left "
        "out and the card fitted again)"};
constexpr KnownOption plotOption{
    .name = "plot",
    .takesValue = true,
    .valueName = "FILE",
    .help = "with a LOG: the deviation card drawn to FILE (.svg, .png or .pdf)"};

// The order here is the order of the help. Options shared with other commands get wording of their
// own through withHelp where this command gives them a narrower meaning.
constexpr KnownOption options[] = {
    bodyOption,
    atOption.withHelp("the UTC time of the bearing, e.g. 2026-06-21T13:10:00Z"),
    bearingOption,
    variationOption,
    headOption,
    amplitudeOption,
    dateOption.withHelp("the day of the amplitude (YYYY-MM-DD) by the ship's time"),
    momentOption,
    drOption,
    drTimeOption.withHelp(
        "the UTC time of the DR (default: the time of the bearing, or noon of the day at the DR)"),
    courseOption,
    speedOption,
    eyeOption,
    tempOption,
    pressureOption,
    keepAllOption,
    plotOption,
    paperOption,
    dut1Option,
    formatOption,
    ephemerisOption,
    helpOption,
    versionOption,
};

// The options every mode reads; the first fault.
std::optional<Failure> readCommon(const ParsedArguments& parsed, CompassRequest& request,
                                  tabrelix::ship::GivenSettings& given) {
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  request.format = *format;
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  request.almanac = *almanac;
  // Stays empty when not typed, which is no fault here: the amplitude can do without a bearing,
  // and readObservation makes its own check that there is one.
  const auto bearing =
      readNumberOption(parsed, bearingOption, 0, 360, "a compass bearing from 0 to 360");
  if (!bearing) return Failure{bearing.reason()};
  request.bearingDeg = *bearing;
  const auto head = readNumberOption(parsed, headOption, 0, 360, "a compass heading from 0 to 360");
  if (!head) return Failure{head.reason()};
  request.headingDeg = *head;
  if (const auto v = parsed.last(variationOption)) {
    const auto variation = daysights::readVariation(*v);
    // Held signed with east positive, so 14.5W and -14.5 both come out as -14.5, and 3E as 3.
    if (!variation)
      return Failure{invalidValueFault(variationOption, *v, "14.5W, 3E or -14.5 (E positive)")};
    request.variationDeg = *variation;
  }
  if (const auto body = parsed.last(bodyOption)) {
    const auto found = engine::findBody(*body);
    // Aries is a name the almanac knows, but it is a point of reference in the sky with nothing to
    // take a bearing of, so it gets the same answer as an unknown name.
    if (!found || *found == engine::aries) return Failure{engine::unknownBodyText(*body)};
    request.body = *found;
  }
  const auto ship = readShipSettings(parsed);
  if (!ship) return Failure{ship.reason()};
  // Handed back to the caller as well as used for the sextant: the track also needs a default time
  // for the DR, which differs by mode and is not known yet.
  given = *ship;
  request.sextant = tabrelix::ship::sextantOf(given);
  return std::nullopt;
}

// Expects readCommon to have run, since it relies on the bearing already in the request and on the
// ship settings read there.
std::optional<Failure> readObservation(const ParsedArguments& parsed,
                                       const tabrelix::ship::GivenSettings& given,
                                       CompassRequest& request) {
  const auto time = readTimeOption(parsed, atOption);
  if (!time) return Failure{time.reason()};
  // Two layers: the outer result fails on a time that cannot be read, the inner optional is empty
  // when --at was not typed. Both must be passed before the time is taken out.
  if (!*time) return Failure{"missing --at: expected the UTC time of the bearing"};
  request.atSec = **time;
  if (!request.bearingDeg) return Failure{"missing --bearing: expected the compass bearing taken"};
  // Has to follow the reading of --at, whose time stands in for the DR's when --dr-time is not
  // given.
  const auto track = trackGiven(given, request.atSec);
  if (!track) return Failure{track.reason()};
  request.track = *track;
  return std::nullopt;
}

// Call only when --amplitude was typed: its value is taken without a test. The body must already
// be in the request too, for the check on the Sun.
std::optional<Failure> readAmplitude(const ParsedArguments& parsed,
                                     const tabrelix::ship::GivenSettings& given,
                                     CompassRequest& request) {
  const std::string typed = *parsed.last(amplitudeOption);
  const auto event = matchChoice(amplitudeOption.choices, typed);
  if (!event) return Failure{invalidValueFault(amplitudeOption, typed, "rising or setting")};
  // Only two choices can get past the match, so whatever is not "rising" is setting. A third
  // choice added to the option would land there unless this line changes as well.
  request.event =
      *event == "rising" ? daysights::HorizonEvent::rising : daysights::HorizonEvent::setting;
  // The body defaults to the Sun, so this stops only another one named with --body.
  if (request.body != engine::sun) return Failure{"--amplitude is worked for the Sun only"};
  if (const auto typedMoment = parsed.last(momentOption)) {
    const auto moment = matchChoice(momentOption.choices, *typedMoment);
    if (!moment)
      return Failure{invalidValueFault(momentOption, *typedMoment, "theoretical or visible")};
    request.moment =
        *moment == "visible" ? AmplitudeMomentChoice::visible : AmplitudeMomentChoice::theoretical;
  }
  const auto date = readDateOption(parsed);
  if (!date) return Failure{date.reason()};
  if (!*date) return Failure{"missing --date: expected the day of the amplitude"};
  const engine::UtcDateTime day = **date;
  request.date = day;
  // Without a time of its own the DR stands at 12 h local mean time of the day.
  std::optional<engine::UtcSeconds> noonAtDr;
  // Local mean time shifts by an hour for each 15° of longitude: at 30° W, noon of the day falls
  // at 14:00 UTC. Without a DR the optional stays empty, and trackGiven is left to answer for
  // that.
  if (const auto dr = given.dr()) noonAtDr = tabrelix::ship::localMeanNoon(day, dr->lonDeg);
  const auto track = trackGiven(given, noonAtDr);
  if (!track) return Failure{track.reason()};
  request.track = *track;
  return std::nullopt;
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const KnownOption> compassOptions() {
  return options;
}

Result<CompassRequest> readCompassRequest(std::span<const std::string_view> given) {
  const Result<ParsedArguments> argumentsRead = parseWithPositionJoined(given, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  CompassRequest request;
  // Settled before any value is checked, so --help is answered even beside a bad --bearing.
  // Everything else in the request then keeps its defaults.
  request.standard = standardAction(parsed);
  if (request.standard) return request;
  tabrelix::ship::GivenSettings ship;
  if (auto fault = readCommon(parsed, request, ship)) return *fault;
  if (parsed.operands.size() > 1)
    return Failure{"unexpected argument '" + parsed.operands[1] + "': expected one compass log"};
  if (!parsed.operands.empty()) {
    // Tested on the parsed words and not on the request, where a body left at its default looks
    // the same as --body naming the Sun.
    for (const KnownOption& option :
         {atOption, amplitudeOption, momentOption, bearingOption, drOption, bodyOption})
      if (parsed.has(option))
        return Failure{"--" + std::string(option.name) + " does not go with a compass log"};
    request.mode = CompassMode::log;
    request.logPath = parsed.operands.front();
    request.keepAll = parsed.has(keepAllOption);
    if (const auto plot = parsed.last(plotOption)) {
      // The ending chooses the drawing format, so a name without a known one is refused here as a
      // bad argument, before any work on the log.
      if (!draw::formatForFileName(*plot))
        return Failure{
            invalidValueFault(plotOption, *plot, "a file name ending .svg, .png or .pdf")};
      request.plotPath = *plot;
    }
    // True only for a plot whose name ends in .pdf. The first half of the test also guards the
    // second, which reads the path.
    const auto paper = readPaperOfPage(
        parsed, request.plotPath && draw::formatForFileName(*request.plotPath) == draw::Format::pdf,
        plotOption.name);
    if (!paper) return Failure{paper.reason()};
    request.paper = *paper;
    return request;
  }
  // From here on there is no operand, so options that act only on a log are refused by name
  // instead of being dropped without a word.
  if (parsed.has(paperOption)) return Failure{"--paper goes with a compass log and --plot"};
  if (parsed.has(plotOption)) return Failure{"--plot goes with a compass log"};
  if (parsed.has(keepAllOption)) return Failure{"--keep-all goes with a compass log"};
  if (parsed.has(momentOption) && !parsed.has(amplitudeOption))
    return Failure{"--moment goes with --amplitude"};
  // Looked at before --at, so --amplitude decides the mode when both are typed.
  if (parsed.has(amplitudeOption)) {
    request.mode = CompassMode::amplitude;
    if (auto fault = readAmplitude(parsed, ship, request)) return *fault;
    return request;
  }
  // A --dr alone is enough to go on: readObservation then names the missing --at, which says more
  // than this general fault. With only --bearing=100 typed, the three ways of calling the command
  // are listed instead.
  if (!parsed.has(atOption) && !parsed.has(drOption))
    return Failure{"missing LOG: expected a compass log, --at with --bearing, or --amplitude"};
  request.mode = CompassMode::observation;
  if (auto fault = readObservation(parsed, ship, request)) return *fault;
  return request;
}

std::string compassHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix compass --dr=LAT,LON --at=TIME --bearing=DEG [OPTION]...",
      "tabrelix compass --dr=LAT,LON --amplitude=EVENT --date=DATE [OPTION]...",
      "tabrelix compass [OPTION]... LOG",
  };
  // The rule in the text by numbers: compass 100° against true 103° is an error of 3° E, and with
  // a variation of 5° E the deviation is 2° W. The exit statuses are plain words here, so a change
  // to them elsewhere must be repeated.
  return companionHelpText(
      usage,
      "The compass checked by a body's true bearing: the true azimuth (exact, and\n"
      "by the tables as the work form works it), the compass error (compass least,\n"
      "error east) and, with the variation, the deviation. --amplitude gives the\n"
      "Sun's bearing at rising or setting, at the theoretical and at the visible\n"
      "moment. A compass LOG of a swing gives each deviation and the deviation card\n"
      "fitted to A + B sin h + C cos h + D sin 2h + E cos 2h of the compass head.\n",
      options,
      "Exit status: 0 printed, 2 bad argument, 65 bad data in the log, 1 any other\n"
      "failure (the ephemeris files or the log cannot be read, a file cannot be\n"
      "written).\n");
}

}  // namespace tabrelix::cli::compass

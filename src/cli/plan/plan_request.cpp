/*
 * Turns the words after `tabrelix plan` into a PlanOptions, or into the first fault found. One
 * table of options feeds the parser, the help text and planOptions. The reading runs in stages
 * over a single PlanOptions: help or version ends it early, then each group of options fills its
 * own fields. The checks that compare options come last, since they look at what the earlier
 * stages stored.
 */
#include "cli/plan/plan_request.h"

#include <cmath>

#include "cells/log_values.h"
#include "cli/almanac_options.h"
#include "cli/help_text.h"
#include "cli/paper_option.h"
#include "cli/ship_options.h"
#include "draw/render.h"

namespace tabrelix::cli::plan {

namespace {

constexpr KnownOption twilightOption{
    .name = "twilight",
    .takesValue = true,
    .valueName = "morning|evening",
    .help = "plan the morning or evening twilight of --date at the moving ship",
    .choices = "morning|evening"};
constexpr KnownOption maxMagnitudeOption{.name = "max-magnitude",
                                         .takesValue = true,
                                         .valueName = "MAG",
                                         .help = "the faintest body proposed for a fix (2.5)"};
// The 3 in the help repeats the default of PlanOptions::setsShown, so the two change together.
constexpr KnownOption setsOption{
    .name = "sets", .takesValue = true, .valueName = "N", .help = "sets shown of each size (3)"};
constexpr KnownOption allOption{.name = "all", .help = "show the bodies below the horizon too"};
constexpr KnownOption skyOption{
    .name = "sky",
    .takesValue = true,
    .valueName = "FILE",
    .help = "draw the sky as a star finder: FILE.svg, FILE.png or FILE.pdf"};
constexpr KnownOption identifyOption{
    .name = "identify",
    .takesValue = true,
    .valueName = "HS",
    .help = "which body was taken at this sextant altitude (with --bearing)"};
constexpr KnownOption bearingOption{.name = "bearing",
                                    .takesValue = true,
                                    .valueName = "ZN",
                                    .help = "the true bearing of the body to identify"};
constexpr KnownOption hoOption{.name = "ho",
                               .help = "the altitude of --identify is Ho, already corrected"};

// An option added here is parsed and listed in the help, but has no effect until one of the
// readers below asks for it.
constexpr KnownOption options[] = {
    drOption,
    drTimeOption.withHelp(
        "when the ship was at the DR (UTC); the log's, else the plan's time by default"),
    courseOption,
    speedOption,
    twilightOption,
    dateOption.withHelp("the ship's date of the twilight (YYYY-MM-DD), by --zone where given"),
    atOption.withHelp("plan the sky at this instant (UTC) instead of the twilight's start"),
    zoneOption.withHelp(
        "the zone description (+10 for 150° W): times in zone time too; the log's zone by "
        "default"),
    eyeOption,
    ieOption,
    tempOption,
    pressureOption,
    limbOption,
    maxMagnitudeOption,
    sigmaOption,
    setsOption,
    allOption,
    skyOption,
    paperOption,
    identifyOption,
    bearingOption,
    hoOption,
    formatOption,
    dut1Option,
    ephemerisOption,
    helpOption,
    versionOption,
};

// Where and when the ship is, the sextant and the air (each left empty
// when not given: the log's, or the defaults), and the time of the plan:
// --at, or the twilight of --date; the first fault, if any.
std::optional<Failure> readShipAndTime(const ParsedArguments& parsed, PlanOptions& o) {
  const auto given = readShipSettings(parsed);
  if (!given) return Failure{given.reason()};
  o.given = *given;
  const auto at = readTimeOption(parsed, atOption);
  if (!at) return Failure{at.reason()};
  // A missing --at is no fault here: the value is then empty, and checkWhole decides whether that
  // will do.
  o.atSec = *at;
  if (const auto v = parsed.last(twilightOption)) {
    const auto c = matchChoice(twilightOption.choices, *v);
    if (!c) return Failure{invalidValueFault(twilightOption, *v, "morning or evening")};
    // Any match other than "morning" counts as evening, so a third word in the option's choices
    // would need a case of its own here.
    o.twilight = *c == "morning" ? tabrelix::plan::TwilightPart::morning
                                 : tabrelix::plan::TwilightPart::evening;
  }
  const auto date = readDateOption(parsed);
  if (!date) return Failure{date.reason()};
  o.date = *date;
  return std::nullopt;
}

// What the plan shows and the question of identification.
std::optional<Failure> readChoices(const ParsedArguments& parsed, PlanOptions& o) {
  // Two layers are unwrapped: the result holds a fault or an optional, and the optional is empty
  // when the option was not given. Only a given value is stored, so otherwise the default stays,
  // as with sigma and the sets.
  const auto mag =
      readNumberOption(parsed, maxMagnitudeOption, -5, 6, "a magnitude from -5 to 6, such as 2.5");
  if (!mag) return Failure{mag.reason()};
  if (const auto m = *mag) o.limits.faintestMagnitude = *m;
  const auto sigma = readSigma(parsed);
  if (!sigma) return Failure{sigma.reason()};
  if (const auto n = *sigma) o.sigmaNm = *n;
  const auto sets =
      readNumberOption(parsed, setsOption, 0, 20, "a whole number of sets from 0 to 20");
  if (!sets) return Failure{sets.reason()};
  if (const auto n = *sets) {
    // The number reader lets fractions through, so 2.5 is caught here: its floor is 2, which
    // differs. The range 0 to 20 was checked before, so the cast below cannot meet a negative
    // number.
    if (*n != std::floor(*n))
      return Failure{invalidValueFault(setsOption, *parsed.last(setsOption),
                                       "a whole number of sets from 0 to 20")};
    o.setsShown = static_cast<std::size_t>(*n);
  }
  o.all = parsed.has(allOption);
  if (const auto v = parsed.last(skyOption)) {
    if (!draw::formatForFileName(*v))
      return Failure{invalidValueFault(skyOption, *v, "a file name ending .svg, .png or .pdf")};
    o.skyPath = *v;
  }
  // This must follow the reading of --sky, as it is told whether the page is a PDF: true for
  // sky.pdf, false for sky.svg or with no --sky at all.
  const auto paper =
      readPaperOfPage(parsed, o.skyPath && draw::formatForFileName(*o.skyPath) == draw::Format::pdf,
                      skyOption.name);
  if (!paper) return Failure{paper.reason()};
  o.paper = *paper;
  if (const auto v = parsed.last(identifyOption)) {
    const auto a = tabrelix::cells::readAngle(*v);
    // The range is written as a negated "inside" test so that a NaN, which fails both comparisons,
    // is refused as well. Both ends are allowed: -5 and 90 pass, 90.1 does not.
    if (!a || !(*a >= -5 && *a <= 90))
      return Failure{invalidValueFault(identifyOption, *v,
                                       "an altitude such as \"47 10\" or 47.17, up to 90°")};
    o.identifyDeg = *a;
  }
  const auto bearing =
      readNumberOption(parsed, bearingOption, 0, 360, "a true bearing from 0 to 360");
  if (!bearing) return Failure{bearing.reason()};
  o.bearingDeg = *bearing;
  o.identifyHo = parsed.has(hoOption);
  if (o.identifyDeg.has_value() != o.bearingDeg.has_value())
    return Failure{o.identifyDeg ? "--identify needs --bearing, the body's true bearing"
                                 : "--bearing goes with --identify HS"};
  if (o.identifyHo && !o.identifyDeg) return Failure{"--ho goes with --identify"};
  return std::nullopt;
}

// The checks across options: what the plan needs to have a place and a time.
std::optional<Failure> checkWhole(const PlanOptions& o) {
  // With a sight log the DR may still come from its settings, which are not read here, so only a
  // command line without a log must give --dr.
  if (!o.logPath && !o.given.dr())
    return Failure{"missing --dr LAT,LON (or a sight log whose settings give it)"};
  if (o.atSec && o.twilight) return Failure{"give --at or --twilight, not both"};
  if (!o.atSec && !o.twilight)
    return Failure{
        "missing --at TIME or --twilight morning|evening, expected the time of the plan"};
  if (o.date && !o.twilight) return Failure{"--date goes with --twilight"};
  // A log or --dr-time lets the date stay unset, so whoever uses the options with a twilight must
  // be ready for an empty date.
  if (o.twilight && !o.date && !o.logPath && !o.given.drTimeSec)
    return Failure{"--twilight needs --date, the ship's local date"};
  if (o.identifyDeg && !o.atSec)
    return Failure{"--identify needs --at, the time the sight was taken"};
  return std::nullopt;
}

}  // namespace

std::span<const KnownOption> planOptions() {
  return options;
}

Result<PlanOptions> readPlanOptions(std::span<const std::string_view> arguments) {
  const Result<ParsedArguments> argumentsRead = parseWithPositionJoined(arguments, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  PlanOptions o;
  // Help and version return before the values are read, so --help works beside a bad --format or a
  // missing --dr. The other fields then hold only their defaults, so the caller must look at these
  // two flags first.
  if (const auto action = standardAction(parsed)) {
    (action == StandardAction::version ? o.version : o.help) = true;
    return o;
  }
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  o.format = *format;
  // The first fault ends the reading, so a bad --at is reported before a bad --sets. Both
  // functions need the same signature for this loop.
  for (const auto read : {readShipAndTime, readChoices})
    if (auto fault = read(parsed, o)) return *fault;
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  o.almanac = *almanac;
  if (parsed.operands.size() > 1)
    return Failure{"more than one sight log, expected at most one file name or -"};
  if (!parsed.operands.empty()) o.logPath = parsed.operands.front();
  // logPath must be set by now: without it, a command such as `tabrelix plan log.txt
  // --twilight=morning` would be refused for want of --dr.
  if (auto fault = checkWhole(o)) return *fault;
  return o;
}

std::string planHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix plan [OPTION]... --dr=LAT,LON --twilight=WHEN --date=DATE",
      "tabrelix plan [OPTION]... --dr=LAT,LON --at=TIME [--identify=HS]",
      "tabrelix plan [OPTION]... SIGHTS --twilight=WHEN",
  };
  return companionHelpText(
      usage,
      "Plan the sights before the sextant comes out: the twilight at the moving ship\n"
      "(sunrise or sunset, civil and nautical twilight, the sight window), every body\n"
      "above the horizon with Hc, Zn, magnitude and the Hs to preset, the best sets\n"
      "of 3, 4 and 5 bodies ranked by the 95 % ellipse of the fix they would give,\n"
      "and which body a sight of an unknown star was. SIGHTS is a sight log whose\n"
      "settings give the DR, its time, course and speed (see tabrelix(1)). WHEN is\n"
      "morning or evening.\n",
      options,
      "Exit status: 0 success, 2 bad argument, 65 bad data in the sight log, 1 any\n"
      "other failure (an output that cannot be written among them).\n");
}

}  // namespace tabrelix::cli::plan

/*
 * Turns the words after `tabrelix form` into one FormRequest or the first fault met, and holds the
 * option table that the parser and the help text share. readFormRequest parses, answers --help or
 * --version, then reads body, time, zone, sextant, Hs, DR, limb and the remaining settings in
 * turn, returning at the first Failure. The sextant has to come before the Hs, because its horizon
 * decides which range the Hs is held to. No state is kept between calls.
 */
#include "cli/form/form_request.h"

#include <string>
#include <vector>

#include "cells/log_values.h"
#include "cli/almanac_options.h"
#include "cli/reduction_options.h"
#include "cli/ship_options.h"
#include "ship/ship_settings.h"

namespace tabrelix::cli::form {

namespace {

// A constant of its own because readHs looks the value up by it and names it in its faults,
// besides its place in the table below.
constexpr KnownOption hsOption{
    .name = "hs",
    .takesValue = true,
    .valueName = "ANGLE",
    .help = "the sextant altitude as read, e.g. \"34 12.3\", 34°12.3' or 34.205"};

// An entry here only makes the option known to the parser and the help; it has no effect on the
// request until one of the readers below stores its value.
constexpr KnownOption options[] = {
    atOption.withHelp("the time of the sight, UTC (with --zone: the zone time), e.g. "
                      "\"2026-06-22 05:16:45\""),
    hsOption,
    drOption.withHelp("the DR at the sight's time, e.g. \"36 09.0 N,140 04.6 W\" or "
                      "36.15,-140.077 (N and E positive); as two words too"),
    limbOption.withHelp("the limb of the Sun or the Moon brought to the horizon (default "
                        "lower); none for a star or a planet"),
    eyeOption,
    ieOption,
    tempOption,
    pressureOption,
    horizonOption,
    interpolationOption.withHelp(
        "d+b and Hc to tenths of a minute (on, the default, as the fix works it), or off: to "
        "whole minutes, as the console does until its choice 3 turns it on"),
    zoneOption.withHelp("the zone description the --at time is kept in, ZT + ZD = UT (+9 "
                        "west of Greenwich, -10 east, -5:30); default: --at is UTC"),
    dut1Option,
    formatOption,
    ephemerisOption,
    helpOption,
    versionOption,
};

// True when a time as typed is marked as UTC by its Z (a zone given beside
// it would be counted as well).
bool markedUtc(std::string_view typed) {
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  // Trailing blanks are dropped first, so "05:16:45Z " counts as marked; an empty or all-blank
  // text gives false.
  return typed.ends_with('Z') || typed.ends_with('z');
}

// --hs: an angle as the sight log reads one, within the log's range (an
// artificial horizon's, twice the altitude, up to 180°).
Result<double> readHs(const ParsedArguments& parsed, tabrelix::ship::Horizon horizon) {
  const auto typed = parsed.last(hsOption);
  if (!typed)
    return Failure{"missing --hs: expected the sextant altitude as read, e.g. --hs=\"34 12.3\""};
  const auto angle = tabrelix::cells::readAngle(*typed);
  // The horizon picks the range: 100° passes with an artificial horizon and is refused otherwise,
  // while -1° is the other way round. The bounds themselves are accepted. Testing `!angle` first
  // gives unreadable text the same fault as an angle out of range, and keeps an empty result from
  // being dereferenced.
  if (horizon == tabrelix::ship::Horizon::artificial) {
    if (!angle || *angle < 0.0 || *angle > tabrelix::ship::artificialHorizonHsLimitDeg)
      return Failure{invalidValueFault(
          hsOption, *typed,
          "a sextant altitude from 0° to 180° with an artificial horizon (twice the altitude)")};
  } else if (!angle || *angle < -5.0 || *angle > 90.0) {
    return Failure{invalidValueFault(hsOption, *typed, "a sextant altitude from -5° to 90°")};
  }
  return *angle;
}

// The sextant and the air of the options; an eye with an artificial
// horizon refused, as the sight log refuses it (no dip is taken there).
Result<tabrelix::ship::SextantSetting> readSextant(const ParsedArguments& parsed) {
  const auto given = readShipSettings(parsed);
  if (!given) return Failure{given.reason()};
  // Checked on the options as given, before sextantOf makes one setting of them. With no --horizon
  // the test passes, whether or not there is an eye.
  if (given->horizon && given->horizon->horizon == tabrelix::ship::Horizon::artificial &&
      given->heightOfEyeM)
    return Failure{
        "--eye with --horizon=artificial: no dip is taken from an artificial "
        "horizon, expected no height of eye"};
  return tabrelix::ship::sextantOf(*given);
}

// Every option but the sight's own, read into `request`; the first fault.
std::optional<Failure> readSettings(const ParsedArguments& parsed, FormRequest& request) {
  // Fields are stored as they are read, so a fault leaves `request` partly filled; the caller then
  // returns the fault and drops the request.
  const auto format = readOutputFormat(parsed);
  if (!format) return Failure{format.reason()};
  request.format = *format;
  const auto interpolation = readInterpolation(parsed);
  if (!interpolation) return Failure{interpolation.reason()};
  // Without the option the request keeps the value it came with, so the default is set in
  // FormRequest alone.
  request.interpolation = interpolation->value_or(request.interpolation);
  const auto almanac = readAlmanacOptions(parsed);
  if (!almanac) return Failure{almanac.reason()};
  request.almanac = *almanac;
  return std::nullopt;
}

}  // namespace

std::span<const KnownOption> formOptions() {
  // A view of the constant table above, valid for the whole run of the program.
  return options;
}

Result<FormRequest> readFormRequest(std::span<const std::string_view> given) {
  const Result<ParsedArguments> argumentsRead = parseWithPositionJoined(given, options);
  if (!argumentsRead) return Failure{argumentsRead.reason()};
  const ParsedArguments& parsed = *argumentsRead;
  FormRequest request;
  request.standard = standardAction(parsed);
  // Returned before the required arguments are checked, so --help needs no body or time. The other
  // fields then hold only their defaults, and a caller must look at `standard` first.
  if (request.standard) return request;
  // An empty word names no body either (a quoted "" from a script).
  if (parsed.operands.empty() || parsed.operands.front().empty())
    return Failure{"missing BODY: expected the body observed, e.g. Sun, Moon, Venus or Vega"};
  if (parsed.operands.size() > 1)
    return Failure{"unexpected argument '" + parsed.operands[1] + "': expected one BODY"};
  request.body = parsed.operands.front();
  const auto at = readTimeOption(parsed, atOption);
  if (!at) return Failure{at.reason()};
  // Two layers: a Failure above is a time that cannot be read, an empty optional here is an option
  // not given. The zone and the DR come back the same way.
  if (!*at)
    return Failure{
        "missing --at: expected the time of the sight, e.g. --at=\"2026-06-22 05:16:45\""};
  const auto zone = readZone(parsed);
  if (!zone) return Failure{zone.reason()};
  // The option is known to be present here, as a missing --at has already returned.
  if (*zone && markedUtc(*parsed.last(atOption)))
    return Failure{"--at '" + *parsed.last(atOption) +
                   "' is marked UTC by its Z, expected the zone time without it beside --zone"};
  request.zoneHours = *zone;
  // With --zone=+9, 20:00:00 gains 9 × 3600 = 32400 s and becomes 05:00:00 UTC the next day;
  // without a zone nothing is added.
  request.atSec = **at + zone->value_or(0.0) * 3600.0;
  const auto sextant = readSextant(parsed);
  if (!sextant) return Failure{sextant.reason()};
  request.sextant = *sextant;
  const auto hs = readHs(parsed, sextant->horizon);
  if (!hs) return Failure{hs.reason()};
  request.hsDeg = *hs;
  const auto dr = readDr(parsed);
  if (!dr) return Failure{dr.reason()};
  if (!*dr)
    return Failure{
        "missing --dr: expected the DR at the sight's time, e.g. --dr=\"41 20 N,65 30 W\""};
  request.dr = **dr;
  const auto limb = readLimb(parsed);
  if (!limb) return Failure{limb.reason()};
  request.limb = *limb;
  // A filled optional means a fault here, the reverse of the Result tests above.
  if (auto fault = readSettings(parsed, request)) return *fault;
  return request;
}

std::string formHelpText() {
  static constexpr std::string_view usage[] = {
      "tabrelix form BODY --at=TIME --hs=ANGLE --dr=LAT,LON [OPTION]...",
  };
  return companionHelpText(
      usage,
      "One sight's work form from the built-in almanac, without writing a log: the\n"
      "body's GHA and Dec at the time, the corrections from Hs to Ho, and the\n"
      "console's work form of its reduction by H.O. 208 from the DR, exactly as\n"
      "'tabrelix fix' prints the same sight's form. BODY as the almanac names it:\n"
      "Sun, Moon, Venus, Mars, Jupiter, Saturn or a navigational star. The Sun and\n"
      "the Moon are taken by their lower limb unless --limb says otherwise; a star\n"
      "or a planet takes no limb (--limb=centre, or none).\n",
      options,
      "Exit status: 0 printed, 2 bad argument (a missing --at, --hs or --dr, an Hs\n"
      "out of range, a body unknown or below the horizon at the DR), 1 any other\n"
      "failure (the ephemeris files cannot be read, the output cannot be written).\n");
}

}  // namespace tabrelix::cli::form

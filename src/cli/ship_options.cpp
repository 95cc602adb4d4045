/*
 * Turns typed positions and option values into the settings of a ship. Angles go through one
 * helper that picks the named or the signed reader and applies the limit; parsePosition cuts its
 * text in two and gives each half to its own angle parser. An option reader succeeds with an empty
 * value when its option is absent, so absence is not a failure. readShipSettings gathers the
 * values into one GivenSettings, from which trackGiven makes a track once a DR and a time are
 * known. A position given as two words has to be joined before the arguments are parsed, which
 * parseWithPositionJoined sees to.
 */
#include "cli/ship_options.h"

#include <cmath>

#include "cells/log_values.h"

namespace tabrelix::cli {

namespace {

// `text` without the blanks around it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Tabs stay, as the loops strip the blank character alone; text of nothing but blanks comes back
  // empty.
  return text;
}

// An angle read as a sight log's named angle when `text` is named by one of
// `names` (first or last), as a signed angle otherwise; within `limit`.
template <typename NamedReader>
std::optional<double> namedOrSigned(std::string_view text, std::string_view names, double limit,
                                    NamedReader readNamed) {
  // The blanks must go first, because the name is looked for only in the first and last
  // characters: in " 65 30.0 W " the last one would otherwise be a blank and the angle would be
  // taken for a signed one.
  text = trimmed(text);
  const auto named = [&](char c) { return names.find(c) != std::string_view::npos; };
  const bool hasName = !text.empty() && (named(text.front()) || named(text.back()));
  const auto reading = hasName ? readNamed(text) : tabrelix::cells::readAngle(text);
  // Written as a negated <= so that a NaN, for which every comparison is false, is refused along
  // with values beyond the limit.
  if (!reading || !(std::fabs(*reading) <= limit)) return std::nullopt;
  return *reading;
}

constexpr std::string_view positionExpected =
    "a latitude and a longitude such as \"41 20.0 N,65 30.0 W\" or 41.333,-65.5";

}  // namespace

std::optional<double> parseLatitude(std::string_view text) {
  return namedOrSigned(text, "NnSs", 90, tabrelix::cells::readLatitude);
}

std::optional<double> parseLongitude(std::string_view text) {
  return namedOrSigned(text, "EeWw", 180, tabrelix::cells::readLongitude);
}

// Tries three ways to cut the text, the surest first: at a comma, at the latitude's N or S, and at
// the first blank. The halves may keep blanks at their ends, since the angle parsers trim them.
std::optional<tabrelix::ship::GeoPoint> parsePosition(std::string_view text) {
  std::string_view lat, lon;
  if (const auto comma = text.find(','); comma != std::string_view::npos) {
    lat = text.substr(0, comma);
    lon = text.substr(comma + 1);
  } else if (const auto name = text.find_first_of("NSns"); name != std::string_view::npos) {
    // The latitude's name ends it, whether written first or last.
    const bool first = text.find_first_not_of(' ') == name;
    // With the name last, "36 09.0 N 140 04.6 W" is cut just after the N. With it first, as in "N
    // 36 09.0 W 140 04.6", the latitude runs on to the blank before the W, so the longitude must
    // carry its name in front too.
    const std::size_t end = first ? text.find_first_of("EWew", name) : name + 1;
    if (end == std::string_view::npos) return std::nullopt;
    const std::size_t cut = first ? text.rfind(' ', end) : end;
    if (cut == std::string_view::npos) return std::nullopt;
    lat = text.substr(0, cut);
    lon = text.substr(cut);
  } else {
    // With no N or S the latitude has to be a single word, as the first blank after it ends it:
    // "36.15 -140.0766" gives "36.15" and " -140.0766". Leading blanks are skipped so that they
    // are not taken for that separator.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const auto blank = text.find(' ', start);
    if (blank == std::string_view::npos) return std::nullopt;
    lat = text.substr(0, blank);
    lon = text.substr(blank);
  }
  const auto latDeg = parseLatitude(lat);
  const auto lonDeg = parseLongitude(lon);
  if (!latDeg || !lonDeg) return std::nullopt;
  return tabrelix::ship::GeoPoint{*latDeg, *lonDeg};
}

std::vector<std::string> withPositionJoined(std::span<const std::string_view> arguments) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The "--" itself is copied along with what follows it, so that the argument parser still
    // meets it.
    if (arguments[i] == "--") {
      words.insert(words.end(), arguments.begin() + static_cast<long>(i), arguments.end());
      break;
    }
    // The second word may start with a single minus, as a west longitude does: `--dr 41.333 -65.5`
    // becomes `--dr=41.333, -65.5`. When the first word is already a whole position, the next word
    // is left as an argument of its own.
    const bool two = arguments[i] == "--dr" && i + 2 < arguments.size() &&
                     !arguments[i + 1].starts_with("-") && !arguments[i + 2].starts_with("--") &&
                     !parsePosition(arguments[i + 1]);
    if (two) {
      words.push_back("--dr=" + std::string(arguments[i + 1]) + ", " +
                      std::string(arguments[i + 2]));
      // Steps over the two joined words; the loop's own increment steps over --dr.
      i += 2;
    } else {
      words.emplace_back(arguments[i]);
    }
  }
  return words;
}

Result<ParsedArguments> parseWithPositionJoined(std::span<const std::string_view> arguments,
                                                std::span<const KnownOption> knownOptions) {
  const std::vector<std::string> words = withPositionJoined(arguments);
  const std::vector<std::string_view> joined(words.begin(), words.end());
  return parseArguments(joined, knownOptions);
}

Result<std::optional<tabrelix::ship::GeoPoint>> readDr(const ParsedArguments& parsed) {
  const auto typed = parsed.last(drOption);
  if (!typed) return std::optional<tabrelix::ship::GeoPoint>();
  const auto position = parsePosition(*typed);
  if (!position) return Failure{invalidValueFault(drOption, *typed, positionExpected)};
  return std::optional(*position);
}

Result<std::optional<double>> readCourse(const ParsedArguments& parsed) {
  return readNumberOption(parsed, courseOption, 0, 360, "a true course from 0 to 360 degrees");
}

Result<std::optional<double>> readSpeed(const ParsedArguments& parsed) {
  return readNumberOption(parsed, speedOption, 0, 60, "a speed from 0 to 60 knots");
}

Result<std::optional<double>> readEye(const ParsedArguments& parsed) {
  return readNumberOption(parsed, eyeOption, 0, 1000, "a height of eye from 0 to 1000 metres");
}

Result<std::optional<double>> readIndexError(const ParsedArguments& parsed) {
  const auto typed = parsed.last(ieOption);
  if (!typed) return std::optional<double>();
  // No range is checked here, unlike the number options: whatever the log's reader accepts is
  // taken, so the limit named in the fault text has to agree with that reader.
  const auto reading = tabrelix::cells::readIndexErrorMin(*typed);
  if (!reading)
    return Failure{invalidValueFault(ieOption, *typed,
                                     "an index error such as \"1.5 on\" or -2.0, at most 30'")};
  return std::optional(*reading);
}

Result<std::optional<double>> readTemperature(const ParsedArguments& parsed) {
  return readNumberOption(parsed, tempOption, -60, 60,
                          "a temperature from -60 to 60 degrees Celsius");
}

Result<std::optional<double>> readPressure(const ParsedArguments& parsed) {
  return readNumberOption(parsed, pressureOption, 800, 1100, "a pressure from 800 to 1100 hPa");
}

Result<std::optional<tabrelix::ship::Limb>> readLimb(const ParsedArguments& parsed) {
  const auto typed = parsed.last(limbOption);
  if (!typed) return std::optional<tabrelix::ship::Limb>();
  const auto choice = matchChoice(limbOption.choices, *typed);
  if (!choice) return Failure{invalidValueFault(limbOption, *typed, "lower, upper or centre")};
  // Any choice other than upper and centre becomes lower, so a word added to the option's choices
  // needs a branch here and in limbName, or it would be read as lower without a fault.
  return std::optional(*choice == "upper"    ? tabrelix::ship::Limb::upper
                       : *choice == "centre" ? tabrelix::ship::Limb::centre
                                             : tabrelix::ship::Limb::lower);
}

Result<std::optional<tabrelix::ship::HorizonSetting>> readHorizonOption(
    const ParsedArguments& parsed) {
  const auto typed = parsed.last(horizonOption);
  if (!typed) return std::optional<tabrelix::ship::HorizonSetting>();
  const auto horizon = tabrelix::ship::readHorizon(*typed);
  if (!horizon)
    return Failure{invalidValueFault(
        horizonOption, *typed,
        "sea, artificial or short D (D the distance to the waterline, above 0 to 10 NM)")};
  return std::optional(*horizon);
}

Result<std::optional<double>> readSigma(const ParsedArguments& parsed) {
  return readNumberOption(parsed, sigmaOption, 0.1, 100,
                          "a line's standard error from 0.1 to 100 NM");
}

const char* limbName(tabrelix::ship::Limb limb) {
  return limb == tabrelix::ship::Limb::upper    ? "upper"
         : limb == tabrelix::ship::Limb::centre ? "centre"
                                                : "lower";
}

Result<tabrelix::ship::GivenSettings> readShipSettings(const ParsedArguments& parsed) {
  tabrelix::ship::GivenSettings given;
  const auto dr = readDr(parsed);
  if (!dr) return Failure{dr.reason()};
  // The outer * opens the Result and the test asks whether a position was given. Latitude and
  // longitude are set together or not at all.
  if (*dr) {
    given.drLatDeg = (*dr)->latDeg;
    given.drLonDeg = (*dr)->lonDeg;
  }
  const auto time = readTimeOption(parsed, drTimeOption);
  if (!time) return Failure{time.reason()};
  given.drTimeSec = *time;
  // Each value read into its field of `given`; the first fault, if any.
  const auto take = [&](auto read, auto& field) -> std::optional<Failure> {
    const auto value = read(parsed);
    if (!value) return Failure{value.reason()};
    field = *value;
    return std::nullopt;
  };
  // The braced list is worked out from left to right before the loop begins, so every reader runs
  // even after one has failed. The loop then returns the earliest fault in list order, behind
  // those of --dr and --dr-time, and the partly filled `given` is dropped.
  for (const auto& fault :
       {take(readCourse, given.courseDeg), take(readSpeed, given.speedKn),
        take(readZone, given.zoneHours), take(readEye, given.heightOfEyeM),
        take(readIndexError, given.indexErrorMin), take(readLimb, given.limb),
        take(readTemperature, given.temperatureC), take(readPressure, given.pressureHpa),
        take(readHorizonOption, given.horizon)})
    if (fault) return *fault;
  return given;
}

// Missing options are reported here and not in readShipSettings, because a DR or a time may still
// come from elsewhere until the settings are complete.
Result<tabrelix::ship::Track> trackGiven(
    const tabrelix::ship::GivenSettings& given,
    const std::optional<tabrelix::almanac::UtcSeconds>& defaultTime) {
  if (!given.dr())
    return Failure{"missing --dr: expected the DR position, e.g. --dr=\"41 20 N,65 30 W\""};
  if (!given.drTimeSec && !defaultTime)
    return Failure{"missing --dr-time: expected the UTC time of the DR"};
  // The 0 is passed only when given.drTimeSec is set, as the check above has already returned when
  // both times are missing.
  return tabrelix::ship::trackOf(given, defaultTime.value_or(0));
}

}  // namespace tabrelix::cli

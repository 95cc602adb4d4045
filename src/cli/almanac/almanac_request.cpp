#include "cli/almanac/almanac_request.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "almanac/almanac.h"
#include "almanac/bodies.h"
#include "cli/almanac/almanac_text.h"
#include "cli/arguments.h"
#include "fix/log_values.h"

namespace tabrelix::cli {

namespace {

constexpr std::array<KnownOption, 8> options{{
    {"help", false, 'h'},
    {"list", false, '\0'},
    {"at", true, '\0'},
    {"day", true, '\0'},
    {"lat", true, '\0'},
    {"dut1", true, '\0'},
    {"format", true, '\0'},
    {"ephemeris", true, '\0'},
}};

// A whole decimal number, in full: nothing before or after it.
std::optional<double> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The fault for an unknown body, with the nearest names.
std::string unknownBodyFault(std::string_view typed) {
  return "unknown body '" + std::string(typed) +
         "': expected Sun, Moon, Venus, Mars, Jupiter, Saturn, Aries or a star" +
         almanac::nearestBodiesNote(typed) + "; 'tabrelix almanac --list' lists them all";
}

// Fills the options of `parsed` into `request`; the first fault, or "".
std::string readOptions(const ParsedArguments& parsed, AlmanacRequest& request) {
  if (const auto format = parsed.last("format")) {
    const auto f = parseOutputFormat(*format);
    if (!f) return badOutputFormatFault(*format);
    request.format = *f;
  }
  if (const auto dut1 = parsed.last("dut1")) {
    const auto value = parseDecimal(*dut1);
    if (!value || std::fabs(*value) > 0.9)
      return "invalid --dut1 '" + *dut1 + "': expected UT1 - UTC in seconds, from -0.9 to 0.9";
    request.ut1MinusUtcS = *value;
  }
  if (const auto at = parsed.last("at")) {
    const auto reading = almanac::parseUtcTime(*at);
    if (!reading) return "invalid --at '" + *at + "': expected " + reading.reason();
    request.at = *reading;
  }
  if (const auto day = parsed.last("day")) {
    const auto reading = almanac::parseUtcDate(*day);
    if (!reading) return "invalid --day '" + *day + "': expected " + reading.reason();
    request.day = *reading;
  }
  if (const auto lat = parsed.last("lat")) {
    request.latitudeDeg = parseLatitude(*lat);
    if (!request.latitudeDeg)
      return "invalid --lat '" + *lat +
             "': expected a latitude such as 50.5, 50.5N, 33 30 S or -33.5";
  }
  request.ephemerisPath = parsed.last("ephemeris").value_or(almanac::defaultEphemerisPath);
  request.ephemerisGiven = parsed.has("ephemeris");
  return {};
}

// Checks that the date asked for lies within the ephemeris; the fault, or "".
std::string checkRange(const std::optional<almanac::UtcDateTime>& time, std::string_view option,
                       std::string_view typed) {
  if (!time) return {};
  const auto instant = almanac::makeInstant(*time);
  if (instant) return {};
  return "invalid " + std::string(option) + " '" + std::string(typed) + "': expected " +
         instant.reason();
}

}  // namespace

std::optional<double> parseLatitude(std::string_view text) {
  // Read as a sight log's latitude when named (N or S, first or last), as a
  // signed angle otherwise; one reader of angles for the whole program.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto named = [](char c) { return c == 'N' || c == 'n' || c == 'S' || c == 's'; };
  const bool hasName = !text.empty() && (named(text.front()) || named(text.back()));
  const auto reading = hasName ? tabrelix::fix::readLatitude(text) : tabrelix::fix::readAngle(text);
  if (!reading.value || !(std::fabs(*reading.value) <= 90)) return std::nullopt;
  return *reading.value;
}

AlmanacRequestReading readAlmanacRequest(std::span<const std::string_view> arguments) {
  const ParsedArguments parsed = parseArguments(arguments, options);
  if (parsed.error) return {std::nullopt, *parsed.error, true};
  AlmanacRequest request;
  if (parsed.has("help")) {
    request.mode = AlmanacMode::help;
    return {request, {}};
  }
  if (std::string fault = readOptions(parsed, request); !fault.empty())
    return {std::nullopt, fault};
  for (const std::string& word : parsed.operands) {
    const auto body = almanac::findBody(word);
    if (!body) return {std::nullopt, unknownBodyFault(word)};
    if (std::find(request.bodies.begin(), request.bodies.end(), *body) == request.bodies.end())
      request.bodies.push_back(*body);
  }
  const bool list = parsed.has("list");
  const bool day = request.day.has_value();
  if (list + day + !request.bodies.empty() > 1)
    return {std::nullopt, "give one of BODY..., --list or --day"};
  if (request.at && request.bodies.empty())
    return {std::nullopt, "--at needs a BODY (the daily page takes --day)"};
  if (request.latitudeDeg && !day) return {std::nullopt, "--lat goes with --day"};
  if (list) {
    request.mode = AlmanacMode::list;
  } else if (day) {
    request.mode = AlmanacMode::day;
    // The page runs to 00h of the next day, which must be served too.
    const auto midnight = almanac::makeInstant(*request.day);
    const auto next = midnight ? almanac::addSeconds(*midnight, 86400.0) : midnight;
    if (!next)
      return {std::nullopt,
              "invalid --day '" + *parsed.last("day") +
                  "': expected a date from 1800-01-02 to 2399-12-30 (the ephemeris' range)"};
  } else if (!request.bodies.empty()) {
    request.mode = AlmanacMode::places;
    if (auto fault = checkRange(request.at, "--at", parsed.last("at").value_or("")); !fault.empty())
      return {std::nullopt, fault};
  } else {
    return {std::nullopt, "missing BODY: expected a body name, --list or --day DATE"};
  }
  return {request, {}};
}

}  // namespace tabrelix::cli

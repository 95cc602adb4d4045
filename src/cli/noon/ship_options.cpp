#include "cli/noon/ship_options.h"

#include <cmath>

#include "cli/almanac_options.h"
#include "fix/log_values.h"

namespace tabrelix::cli::noon {

namespace {

bool named(std::string_view text, std::string_view names) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  const auto isName = [&](char c) {
    return names.find(static_cast<char>(c & ~0x20)) != std::string_view::npos;
  };
  return isName(text.front()) || isName(text.back());
}

// One half of a position: named by the log's reader, or signed degrees.
Result<double> readCoordinate(std::string_view text, bool latitude) {
  const double limit = latitude ? 90.0 : 180.0;
  if (named(text, latitude ? "NS" : "EW"))
    return latitude ? tabrelix::fix::readLatitude(text) : tabrelix::fix::readLongitude(text);
  const Result<double> angle = tabrelix::fix::readAngle(text);
  if (!angle || !(std::fabs(*angle) <= limit)) return Failure{"out of range"};
  return *angle;
}

}  // namespace

Result<tabrelix::fix::GeoPoint> readPosition(std::string_view text) {
  const auto comma = text.find(',');
  const std::string expected = "expected LAT,LON such as \"41 20.0 N,65 30.0 W\" or 41.333,-65.5";
  if (comma == std::string_view::npos) return Failure{expected};
  const auto lat = readCoordinate(text.substr(0, comma), true);
  const auto lon = readCoordinate(text.substr(comma + 1), false);
  if (!lat || !lon) return Failure{expected};
  return tabrelix::fix::GeoPoint{*lat, *lon};
}

Result<std::optional<double>> readNumberOption(const ParsedArguments& parsed, std::string_view name,
                                               double low, double high, std::string_view what) {
  const auto typed = parsed.last(name);
  if (!typed) return std::optional<double>();
  const auto value = readOptionNumber(*typed);
  if (!value || !(*value >= low && *value <= high))
    return Failure{"invalid --" + std::string(name) + " '" + *typed + "': expected " +
                   std::string(what)};
  return value;
}

Result<tabrelix::fix::Track> readTrack(const ParsedArguments& parsed,
                                       const std::optional<almanac::UtcSeconds>& defaultTime) {
  const auto drText = parsed.last(drOption.name);
  if (!drText)
    return Failure{"missing --dr: expected the DR position, e.g. --dr=\"41 20 N,65 30 W\""};
  const auto dr = readPosition(*drText);
  if (!dr) return Failure{"invalid --dr '" + *drText + "': " + dr.reason()};
  tabrelix::fix::Track track;
  track.dr = *dr;
  const auto course =
      readNumberOption(parsed, courseOption.name, 0, 360, "a true course from 0 to 360 degrees");
  if (!course) return Failure{course.reason()};
  track.courseDeg = course->value_or(0.0);
  const auto speed =
      readNumberOption(parsed, speedOption.name, 0, 60, "a speed from 0 to 60 knots");
  if (!speed) return Failure{speed.reason()};
  track.speedKn = speed->value_or(0.0);
  if (const auto timeText = parsed.last(drTimeOption.name)) {
    const auto time = tabrelix::fix::readUtcTime(*timeText);
    if (!time) return Failure{"invalid --dr-time: " + time.reason()};
    track.drTimeSec = *time;
  } else if (defaultTime) {
    track.drTimeSec = *defaultTime;
  } else {
    return Failure{"missing --dr-time: expected the UTC time of the DR"};
  }
  return track;
}

Result<daysights::SextantSetting> readSextant(const ParsedArguments& parsed) {
  daysights::SextantSetting s;
  const auto eye =
      readNumberOption(parsed, eyeOption.name, 0, 100, "a height of eye from 0 to 100 metres");
  if (!eye) return Failure{eye.reason()};
  s.heightOfEyeM = eye->value_or(0.0);
  if (const auto ie = parsed.last(ieOption.name)) {
    const auto reading = tabrelix::fix::readIndexErrorMin(*ie);
    if (!reading) return Failure{"invalid --ie: " + reading.reason()};
    s.indexErrorMin = *reading;
  }
  if (const auto limb = parsed.last(limbOption.name)) {
    const auto choice = matchChoice(limbOption.choices, *limb);
    if (!choice) return Failure{"invalid --limb '" + *limb + "': expected lower or upper"};
    s.limb = *choice == "upper" ? tabrelix::fix::Limb::upper : tabrelix::fix::Limb::lower;
  }
  const auto temp = readNumberOption(parsed, tempOption.name, -60, 60,
                                     "a temperature from -60 to 60 degrees Celsius");
  if (!temp) return Failure{temp.reason()};
  s.temperatureC = temp->value_or(tabrelix::fix::standardTemperatureC);
  const auto pressure =
      readNumberOption(parsed, pressureOption.name, 800, 1100, "a pressure from 800 to 1100 hPa");
  if (!pressure) return Failure{pressure.reason()};
  s.pressureHpa = pressure->value_or(tabrelix::fix::standardPressureHpa);
  return s;
}

}  // namespace tabrelix::cli::noon

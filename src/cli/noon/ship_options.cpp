/*
 * Turns the parsed ship and sextant options into a track and a sextant setting, checking each
 * value against its range. Both readers stop at the first fault and return its message, so the
 * order of the reads decides which of several mistakes is reported. An option not given takes a
 * default, except --dr, which is required, and --dr-time, which needs one from the caller.
 */
#include "cli/noon/ship_options.h"

#include <cmath>

#include "cli/almanac_options.h"
#include "cli/plan/plan_options.h"
#include "fix/log_values.h"

namespace tabrelix::cli::noon {

Result<tabrelix::fix::GeoPoint> readPosition(std::string_view text) {
  const auto position = plan::parsePosition(text);
  if (!position) return Failure{"expected LAT,LON such as \"41 20.0 N,65 30.0 W\" or 41.333,-65.5"};
  return *position;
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
  // Without --course a moving ship runs true north; at the default speed of 0 the course makes no
  // difference.
  track.courseDeg = course->value_or(0.0);
  const auto speed =
      readNumberOption(parsed, speedOption.name, 0, 60, "a speed from 0 to 60 knots");
  if (!speed) return Failure{speed.reason()};
  track.speedKn = speed->value_or(0.0);
  // A typed time is used even when the caller has a default, and a bad one is a fault, not a
  // reason to fall back on the default.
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
  // Read by the sight log's own reader, not as a plain number, because it may carry the words on
  // or off. Without --ie the setting keeps its initial value.
  if (const auto ie = parsed.last(ieOption.name)) {
    const auto reading = tabrelix::fix::readIndexErrorMin(*ie);
    if (!reading) return Failure{"invalid --ie: " + reading.reason()};
    s.indexErrorMin = *reading;
  }
  if (const auto limb = parsed.last(limbOption.name)) {
    const auto choice = matchChoice(limbOption.choices, *limb);
    if (!choice) return Failure{"invalid --limb '" + *limb + "': expected lower, upper or centre"};
    // Other words were turned away above, so what is left for the last arm is lower, also the
    // documented default.
    s.limb = *choice == "upper"    ? tabrelix::fix::Limb::upper
             : *choice == "centre" ? tabrelix::fix::Limb::centre
                                   : tabrelix::fix::Limb::lower;
  }
  const auto temp = readNumberOption(parsed, tempOption.name, -60, 60,
                                     "a temperature from -60 to 60 degrees Celsius");
  if (!temp) return Failure{temp.reason()};
  // The standard air stands in for each value separately, so one of temperature and pressure may
  // be given without the other.
  s.temperatureC = temp->value_or(tabrelix::fix::standardTemperatureC);
  const auto pressure =
      readNumberOption(parsed, pressureOption.name, 800, 1100, "a pressure from 800 to 1100 hPa");
  if (!pressure) return Failure{pressure.reason()};
  s.pressureHpa = pressure->value_or(tabrelix::fix::standardPressureHpa);
  return s;
}

}  // namespace tabrelix::cli::noon

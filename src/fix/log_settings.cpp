/*
 * Supplies a log's rows and first sight as fallbacks beneath the caller's options;
 * ship::optionsOverLog does the merging.
 */
#include "fix/log_settings.h"

namespace tabrelix::fix {

// Without sights even log.drTimeSec is not copied: the early return leaves every field at its
// default.
ship::GivenSettings firstSightSettings(const SightLog& log) {
  ship::GivenSettings first;
  if (log.sights.empty()) return first;
  first.drTimeSec = log.drTimeSec;
  const ship::SextantSetting& sextant = log.sights.front().sextant;
  first.heightOfEyeM = sextant.heightOfEyeM;
  first.indexErrorMin = sextant.indexErrorMin;
  first.temperatureC = sextant.temperatureC;
  first.pressureHpa = sextant.pressureHpa;
  return first;
}

// The order of arguments sets the precedence.
ship::GivenSettings optionsOverLog(const ship::GivenSettings& options, const SightLog& log) {
  return ship::optionsOverLog(options, log.settings, firstSightSettings(log));
}

}  // namespace tabrelix::fix

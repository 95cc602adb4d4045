/*
 * Formats instants as text in layers: the clock form is the UTC text less its last character, and
 * the zone form is a shifted clock reading with an offset behind it.
 */
#include "cli/record_time.h"

#include <cmath>
#include <cstdio>

namespace tabrelix::cli {

std::string recordUtc(tabrelix::almanac::UtcSeconds seconds) {
  return tabrelix::almanac::formatUtc(tabrelix::almanac::utcDateTimeAt(seconds), 0);
}

std::string recordUtc(const tabrelix::almanac::UtcDateTime& utc) {
  return tabrelix::almanac::formatUtc(utc, 0);
}

std::string recordClock(tabrelix::almanac::UtcSeconds seconds) {
  std::string text = recordUtc(seconds);
  text.pop_back();  // the Z
  return text;
}

std::string recordZoneTime(tabrelix::almanac::UtcSeconds seconds, double zoneDescriptionH) {
  // The sign flips because a zone description is what is added to zone time to get UTC. ZD -5.5
  // gives 330 minutes, written +05:30; ZD 0 gives -0.0, which is not below 0 and so is written
  // +00:00.
  const double offsetMin = std::round(-zoneDescriptionH * 60.0);
  const int whole = static_cast<int>(std::fabs(offsetMin));
  char offset[16];
  std::snprintf(offset, sizeof offset, "%c%02d:%02d", offsetMin < 0 ? '-' : '+', whole / 60,
                whole % 60);
  return recordClock(seconds - zoneDescriptionH * 3600.0) + offset;
}

}  // namespace tabrelix::cli

#pragma once

#include <string>

#include "almanac/time.h"

// Times as every companion's CSV and JSON write them: to the whole second,
// which jq's date functions (fromdateiso8601, 1.6 on) and Python's
// datetime.fromisoformat (3.11 on; 3.10 with the Z as +00:00) read as they
// are; more decimals than that are refused by both. A figure beside a time
// is worked from the time in full, never from the time as written.
namespace tabrelix::cli {

// An instant in UTC, ISO 8601 with Z: "2026-06-22T04:34:15Z".
std::string recordUtc(tabrelix::almanac::UtcSeconds seconds);
std::string recordUtc(const tabrelix::almanac::UtcDateTime& utc);

// The zone time of an instant, ISO 8601 with its offset from UTC (the zone
// description's opposite): "2026-06-21T12:22:14-04:00" for ZD +4.
std::string recordZoneTime(tabrelix::almanac::UtcSeconds seconds, double zoneDescriptionH);

// A reading of some clock (a watch, a zone time) without a zone: "2026-06-21T19:22:30".
std::string recordClock(tabrelix::almanac::UtcSeconds seconds);

}  // namespace tabrelix::cli

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "almanac/time.h"
#include "core/result.h"

// The values a navigator writes in a sight log, read from the text of one
// cell: angles, positions and UTC times. Each reader gives the value, or the
// reason it cannot be read as a Failure (worded to follow "what is wrong,
// what is expected"). Pure: no I/O, no state.
namespace tabrelix::cells {

// A cell's text for a fault message, at most about 40 bytes of it: a longer
// one is cut at a character's start and ended by "...", so that a fault
// costs little whatever the cell holds.
std::string shortCell(std::string_view text);

// The same between quotes: "'34 72.3'".
std::string quotedCell(std::string_view text);

// An angle in degrees from "34 12.3" (degrees and minutes), "34°12.3'",
// "34°12.3′", "34d12.3" or "34.205" (decimal degrees). A leading '-' or '+'
// applies to the whole angle; minutes must be from 0 to below 60 and
// degrees whole when minutes follow.
Result<double> readAngle(std::string_view text);

// A latitude (N positive) such as "41 20.5 N", "41°20.5'S", "N 41 20.5" or
// "41.3417N": the name N or S is required and no sign is allowed. 0 to 90.
Result<double> readLatitude(std::string_view text);

// A longitude (E positive) such as "65 30.0 W": the name E or W is
// required and no sign is allowed. 0 to 180.
Result<double> readLongitude(std::string_view text);

// A plain decimal number such as "2.5", "-1.5" or "1e1"; no other text.
Result<double> readNumber(std::string_view text);

// A UTC instant as the almanac's UtcSeconds (a clock's count without leap
// seconds), read by the almanac's own parser of ISO 8601 times: "2026-06-21T09:10:05Z", "2026-06-21
// 09:10:05", "2026-06-21 09:10" or with decimal seconds ("09:10:05.5"), ended by "Z",
// "+00:00", " UTC" or nothing. The date and the clock may be parted by any
// blanks. Dates from 1800-01-02 to 2399-12-31, as the almanac has them; a
// zone offset other than UTC and a leap second (":60") are refused.
Result<almanac::UtcSeconds> readUtcTime(std::string_view text);

// A zone time or a watch's reading, in the same forms as a UTC time (its
// own clock's count, to be turned into UTC by the zone and the watch error).
Result<almanac::UtcSeconds> readZoneTime(std::string_view text);
Result<almanac::UtcSeconds> readWatchTime(std::string_view text);

// A zone description ZD in hours, in the navigator's sign convention ZT + ZD
// = UT (west of Greenwich positive): "+5", "-10", "0", "-5:30", "+10h".
// From -14 to +12; a zone other than 0 needs its sign.
Result<double> readZoneHours(std::string_view text);

// A watch's error in seconds, fast positive (the watch reads ahead, so its
// error is taken off): "4m04s fast", "1m 10s slow", "12s fast", "1h02m slow",
// "0". At most 12 hours.
Result<double> readWatchErrorSec(std::string_view text);

}  // namespace tabrelix::cells

namespace tabrelix::cells {

// An index error in minutes, on the arc positive (it is then subtracted
// from Hs): "1.5 on" or "1.5 on the arc", "2.0 off" or "2.0 off the arc",
// or a signed number of minutes, "+1.5" on the arc and "-2.0" off it.
// At most 30 minutes either way.
Result<double> readIndexErrorMin(std::string_view text);

}  // namespace tabrelix::cells

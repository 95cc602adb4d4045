#pragma once

#include <chrono>
#include <string>

#include "almanac/time.h"
#include "core/result.h"

// The time a file says it was made (a PDF's creation date, a GPX file's
// metadata time): the SOURCE_DATE_EPOCH of the environment where it is set,
// as reproducible builds ask (the same inputs give the same bytes), the
// clock otherwise.
namespace tabrelix::cli {

// SOURCE_DATE_EPOCH (null or empty: not set), a whole number of seconds
// since 1970-01-01 UTC as far as the system clock counts, or `now` when it
// is not set.
// A value that is no such number is refused, in the user's words.
Result<std::chrono::system_clock::time_point> timeOfMaking(
    const char* sourceDateEpoch, std::chrono::system_clock::time_point now);

// The moment in the almanac's count (UTC from 2000, whole seconds).
almanac::UtcSeconds utcSecondsOf(std::chrono::system_clock::time_point moment);

// "2026-06-22T05:26:40Z", as a PDF's creation date is given.
std::string isoTimeOf(std::chrono::system_clock::time_point moment);

}  // namespace tabrelix::cli

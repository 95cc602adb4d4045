/*
 * Settles the moment to stamp on an output from the given epoch text or clock time, and turns a
 * moment into the almanac's seconds, from which the ISO text is built.
 */
#include "cli/time_of_making.h"

#include <cstring>

#include "cli/printable_text.h"

namespace tabrelix::cli {

Result<std::chrono::system_clock::time_point> timeOfMaking(
    const char* sourceDateEpoch, std::chrono::system_clock::time_point now) {
  if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') return now;
  // As far as the system clock counts (2262-04-11 on a clock of nanoseconds).
  const long long latest =
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::time_point::max())
          .time_since_epoch()
          .count();
  const std::size_t length = std::strlen(sourceDateEpoch);
  long long seconds = 0;
  // Twelve digits stay below 10^12, so the sum cannot overflow; longer text is refused even when
  // it only has leading zeros.
  bool number = length <= 12;
  for (std::size_t i = 0; number && i < length; ++i) {
    const char c = sourceDateEpoch[i];
    number = c >= '0' && c <= '9';
    seconds = seconds * 10 + (c - '0');
  }
  // Tested before the conversion below, which could overflow the clock's finer count past the
  // latest second.
  if (!number || seconds > latest)
    return Failure{"SOURCE_DATE_EPOCH '" + printableText(sourceDateEpoch) +
                   "' is not a time, expected a whole number of seconds since 1970-01-01 UTC"};
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

almanac::UtcSeconds utcSecondsOf(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  constexpr double from1970To2000 = 946684800;
  // Floor takes the earlier second, even before 1970; 946684800 gives 0.
  return static_cast<double>(floor<seconds>(moment).time_since_epoch().count()) - from1970To2000;
}

std::string isoTimeOf(std::chrono::system_clock::time_point moment) {
  return almanac::formatUtc(almanac::utcDateTimeAt(utcSecondsOf(moment)));
}

}  // namespace tabrelix::cli

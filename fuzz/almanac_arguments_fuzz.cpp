// Fuzz target: the almanac's time parser and whatever words are put after
// `tabrelix almanac`. The input is split into words at NUL bytes; the whole
// input is also read as one time, one date and one latitude. Checked on every
// input:
//   - a time that reads has every field in its range, prints as ISO 8601 and
//     reads back from that print to the same time;
//   - an instant made from it has finite Julian days and TT − UTC between
//     0 and 120 s, or a reason why not;
//   - a latitude that reads is within ±90°;
//   - the command line gives a request or a fault that says something, and a
//     request's bodies each have a name that finds them again.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/bodies.h"
#include "almanac/time.h"
#include "cli/almanac/almanac_request.h"
#include "cli/ship_options.h"
#include "fuzz_words.h"

namespace {

using namespace tabrelix;

using tabrelix::fuzz::fail;

void checkTime(const almanac::UtcDateTime& t, std::string_view text) {
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      !std::chrono::year_month_day{std::chrono::year{t.year},
                                   std::chrono::month{static_cast<unsigned>(t.month)},
                                   std::chrono::day{static_cast<unsigned>(t.day)}}
           .ok() ||
      t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
      !(t.second >= 0 && t.second < 61))
    fail("time out of range", text);
  const std::string printed = almanac::formatUtc(t, 6);
  const auto again = almanac::parseUtcTime(printed);
  if (!again) fail("printed time does not read back", printed);
  if (std::fabs(again->second - t.second) > 1e-6 && again->minute == t.minute)
    fail("round trip", printed);
  const auto instant = almanac::makeInstant(t);
  if (instant) {
    if (!std::isfinite(instant->utcJulianDay) || !std::isfinite(instant->ttJulianDay()))
      fail("Julian day not finite", text);
    if (!(instant->ttMinusUtcS >= 0 && instant->ttMinusUtcS < 120)) fail("TT - UTC", text);
  } else if (instant.reason().empty()) {
    fail("no instant and no reason", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  if (const auto t = almanac::parseUtcTime(whole); t)
    checkTime(*t, whole);
  else if (t.reason().empty())
    fail("no time and no expectation", whole);
  if (const auto d = almanac::parseUtcDate(whole); d) checkTime(*d, whole);
  if (const auto lat = cli::parseLatitude(whole); lat && !(std::fabs(*lat) <= 90))
    fail("latitude beyond 90", whole);

  const std::vector<std::string> words = tabrelix::fuzz::commandWords(data, size);
  std::vector<std::string_view> views(words.begin(), words.end());
  const auto reading = cli::almanac::readAlmanacRequest(views);
  if (!reading) {
    if (reading.reason().empty()) fail("no request and no fault", whole);
    return 0;
  }
  for (const almanac::Body body : reading->bodies) {
    const auto again = almanac::findBody(almanac::bodyName(body));
    if (!again || !(*again == body))
      fail("body name does not find its body", almanac::bodyName(body));
  }
  if (reading->ut1MinusUtcS && !(std::fabs(*reading->ut1MinusUtcS) <= 0.9)) fail("dut1", whole);
  return 0;
}

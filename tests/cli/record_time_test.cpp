// Times as CSV and JSON write them: to the whole second, rounded once with
// the carry into the day, and a zone time with the offset its zone
// description means (ZT + ZD = UT, so ZD +4 is 4 hours behind UTC).
#include "cli/record_time.h"

#include <gtest/gtest.h>

namespace tabrelix::cli {
namespace {

almanac::UtcSeconds at(int hour, int minute, double second) {
  return almanac::utcSecondsOf({2026, 6, 21, hour, minute, second});
}

TEST(RecordTime, UtcToTheWholeSecond) {
  EXPECT_EQ(recordUtc(at(4, 34, 15.25)), "2026-06-21T04:34:15Z");
  EXPECT_EQ(recordUtc(at(23, 59, 59.5)), "2026-06-22T00:00:00Z");
  EXPECT_EQ(recordClock(at(19, 22, 29.75)), "2026-06-21T19:22:30");
}

TEST(RecordTime, ZoneTimeCarriesItsOffset) {
  struct Case {
    double zoneDescriptionH;
    const char* written;
  };
  const almanac::UtcSeconds utc = at(2, 0, 0.4);
  for (const Case& c :
       {Case{4, "2026-06-20T22:00:00-04:00"}, Case{-5.5, "2026-06-21T07:30:00+05:30"},
        Case{0, "2026-06-21T02:00:00+00:00"}, Case{-12, "2026-06-21T14:00:00+12:00"},
        Case{9.75, "2026-06-20T16:15:00-09:45"}}) {
    EXPECT_EQ(recordZoneTime(utc, c.zoneDescriptionH), c.written) << c.zoneDescriptionH;
  }
}

}  // namespace
}  // namespace tabrelix::cli

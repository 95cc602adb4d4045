// The daily page as text: tables that each fit an 80-column terminal, and
// the marks for events that do not happen on the day.
#include "cli/daily_report.h"

#include <gtest/gtest.h>

#include <string>

namespace tabrelix::cli {
namespace {

using tabrelix::almanac::DayEvent;

// The hour counts only for Kind::at. 23.9999 h is 1439.994 minutes, which rounds to 1440 and
// prints as 24:00, not as 00:00 of the same day. The flag changes the mark for allAbove from
// "above" to "////"; allBelow with it set still reads "below".
TEST(DailyReport, EventsAsTheAlmanacPrintsThem) {
  EXPECT_EQ(eventText({DayEvent::Kind::at, 6.5}, false), "06:30");
  EXPECT_EQ(eventText({DayEvent::Kind::at, 23.9999}, false), "24:00");  // rounded once, as printed
  EXPECT_EQ(eventText({DayEvent::Kind::none, 0}, false), "--:--");
  EXPECT_EQ(eventText({DayEvent::Kind::allAbove, 0}, false), "above");
  EXPECT_EQ(eventText({DayEvent::Kind::allAbove, 0}, true), "////");
  EXPECT_EQ(eventText({DayEvent::Kind::allBelow, 0}, true), "below");
}

TEST(DailyReport, EveryTableFitsEightyColumns) {
  const auto almanac = tabrelix::almanac::Almanac::open();
  ASSERT_TRUE(almanac) << almanac.reason();
  const auto page = tabrelix::almanac::dailyPage(*almanac, {2026, 12, 24, 0, 0, 0.0}, 0.0,
                                                 tabrelix::almanac::almanacLatitudesDeg());
  ASSERT_TRUE(page) << page.reason();
  const std::string text = dailyReport(*page, OutputFormat::text, false);
  std::size_t lines = 0;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines) {
    // Columns are counted, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so the two
    // bytes of a degree sign count as one.
    std::size_t columns = 0;
    for (std::size_t i = start; i < end; ++i)
      columns += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << text.substr(start, end - start);
    // No line ends in a blank. For an empty line further down, this looks at the newline before
    // it.
    EXPECT_NE(text[end - 1], ' ');
  }
  for (const std::string heading : {"ARIES", "Venus", "Saturn", "STARS at 12h", "MERIDIAN PASSAGE",
                                    "SUN AND MOON", "72\xc2\xb0N", "60\xc2\xb0S", "Zubenelgenubi"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  // The literal is split after each degree sign because a \x escape takes every hex digit that
  // follows: unsplit, \xb0 would swallow the 32 of 32.4.
  EXPECT_NE(text.find("00   92\xc2\xb0"
                      "32.4'  180\xc2\xb0"
                      "10.5'  S 23\xc2\xb0"
                      "25.2'"),
            std::string::npos);
  // The same page goes out as JSON, so both formats are checked against one computation.
  const std::string json = dailyReport(*page, OutputFormat::json, false);
  EXPECT_NE(json.find("\"phenomena\":[{\"timeUtc\":"), std::string::npos);
  EXPECT_NE(json.find(",\"body\":\"Sun\",\"latDeg\":72,\"event\":\"nauticalTwilightBegins\","),
            std::string::npos);
  EXPECT_EQ(json.back(), '\n');
}

}  // namespace
}  // namespace tabrelix::cli

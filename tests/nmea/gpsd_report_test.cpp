// gpsd's JSON reports read for a DR: the TPV of gpsd 3.22 as it prints one,
// the reports passed over, lines that are no JSON, and each TPV refused.
#include "nmea/gpsd_report.h"

#include <gtest/gtest.h>

#include <string>

namespace tabrelix::nmea {
namespace {

// A TPV as gpsd 3.22 printed it for a GNSS receiver (gpsfake, tests/data/nmea).
constexpr const char* receiverTpv =
    R"({"class":"TPV","device":"tcp://127.0.0.1:40001","mode":3,"time":"2026-06-22T04:00:01.000Z",)"
    R"("ept":0.005,"lat":36.299986000,"lon":-140.200035000,"altHAE":-19.5000,"altMSL":12.0000,)"
    R"("alt":12.0000,"track":245.0000,"magtrack":258.3979,"magvar":13.4,"speed":6.173,)"
    R"("climb":0.000,"eps":0.50,"geoidSep":-31.500})";

TEST(GpsdReport, AReceiversTpvGivesTheDr) {
  const auto report = readGpsdReport(receiverTpv);
  // Two layers to check before the double dereference: the outer result fails on a line that
  // cannot be read, the inner value is empty for a report that is read but is no TPV.
  ASSERT_TRUE(report && *report);
  const auto dr = drOfTpv(**report);
  ASSERT_TRUE(dr) << dr.reason();
  EXPECT_DOUBLE_EQ(dr->at.latDeg, 36.299986);
  EXPECT_DOUBLE_EQ(dr->at.lonDeg, -140.200035);
  EXPECT_EQ(almanac::formatUtcText(dr->timeSec), "2026-06-22 04:00:01 UTC");
  // The course is the true track, 245, not the magtrack of 258.3979 in the same report.
  EXPECT_DOUBLE_EQ(*dr->courseDeg, 245);
  // 6.173 × 3600 / 1852 = 11.9994 kn, so the tolerance has to cover the rounding of the printed
  // speed.
  EXPECT_NEAR(*dr->speedKn, 12.0, 0.001);  // 6.173 m/s
  EXPECT_EQ((*report)->device, "tcp://127.0.0.1:40001");
}

TEST(GpsdReport, OtherReportsPassAndBrokenLinesAreFaults) {
  // Between them these hold spaces around the object, nested arrays, string escapes, null, an
  // exponent and a class that is not the first key.
  for (const char* other :
       {R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})",
        R"( {"class":"SKY","satellites":[{"PRN":1,"el":45.0,"used":true},{"PRN":2}],)"
        R"("note":"a \"q\" \u00e9 \\ \/"} )",
        R"({"devices":[],"class":"DEVICES","x":null,"y":-1.5e-3})"}) {
    SCOPED_TRACE(other);
    const auto report = readGpsdReport(other);
    ASSERT_TRUE(report) << report.reason();
    // Read without fault, yet empty: the caller can skip it without taking it for a broken line.
    EXPECT_FALSE(*report);
  }
  // Not every line here breaks JSON's grammar: {"mode":3} is well formed but has no class, and the
  // last nests its arrays dozens deep.
  for (
      const char* broken :
      {"", "TPV", "[]", R"({"class":"TPV")", R"({"class":"TPV",})", R"({"class":TPV})",
       R"({"class":"TPV","lat":01})", R"({"class":"TPV","lat":1.})", R"({"class":"TPV","lat":.5})",
       R"({"class":"TPV"} x)", R"({"class":"TPV","a":"\x"})", R"({"class":"TPV","a":"\u12"})",
       R"({"mode":3})", R"({"class":"TPV","a":tru})", "{\"class\":\"TPV\",\"a\":\"\x01\"}",
       R"({"class":"SKY","a":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})"}) {
    SCOPED_TRACE(broken);
    EXPECT_FALSE(readGpsdReport(broken));
  }
}

// Each TPV a DR may not come from, and why it is said to be refused.
TEST(GpsdReport, TpvsRefusedForADr) {
  // Left open after the comma: each case adds its fields and the closing brace. The good time here
  // keeps a missing time from being the reason for refusal.
  const std::string head = R"({"class":"TPV","time":"2026-06-22T04:00:01.000Z",)";
  struct Case {
    std::string fields;
    const char* why;
  };
  for (const Case& c : {
           // A missing mode counts as mode 0. The status cases carry a mode and position that
           // would otherwise pass, so the status alone refuses them.
           Case{R"("mode":1,"lat":36.3,"lon":-140.2)", "no fix (mode 1)"},
           Case{R"("lat":36.3,"lon":-140.2)", "no fix (mode 0)"},
           Case{R"("mode":2,"status":5,"lat":36.3,"lon":-140.2)", "dead reckoning (status 5)"},
           Case{R"("mode":2,"status":7,"lat":36.3,"lon":-140.2)", "time only"},
           Case{R"("mode":2,"status":8,"lat":36.3,"lon":-140.2)", "simulated"},
           Case{R"("mode":3,"lat":36.3)", "no position"},
           Case{R"("mode":3,"lat":96.3,"lon":-140.2)", "off the globe"},
           Case{R"("mode":3,"lat":36.3,"lon":-140.2,"track":361)", "off the compass"},
           Case{R"("mode":3,"lat":36.3,"lon":-140.2,"speed":-1)", "no ship makes"},
           Case{R"("mode":3,"lat":36.3,"lon":-140.2,"speed":1e400)", "no ship makes"},
       }) {
    SCOPED_TRACE(c.fields);
    const auto report = readGpsdReport(head + c.fields + "}");
    // Reading must succeed even for 1e400, which is beyond a double's range; the refusal belongs
    // to drOfTpv.
    ASSERT_TRUE(report && *report);
    const auto dr = drOfTpv(**report);
    ASSERT_FALSE(dr);
    EXPECT_NE(dr.reason().find(c.why), std::string::npos) << dr.reason();
  }
  // Written out whole, since head would supply a time.
  const auto noTime = readGpsdReport(R"({"class":"TPV","mode":3,"lat":1,"lon":2})");
  EXPECT_NE(drOfTpv(**noTime).reason().find("no time"), std::string::npos);
  const auto badTime =
      readGpsdReport(R"({"class":"TPV","mode":3,"lat":1,"lon":2,"time":"yesterday"})");
  EXPECT_NE(drOfTpv(**badTime).reason().find("'yesterday'"), std::string::npos);
  // No track or speed (a receiver at rest): the DR without them.
  const auto still = readGpsdReport(head + R"("mode":2,"status":2,"lat":1,"lon":2})");
  // A mode 2 fix is enough for a DR.
  ASSERT_TRUE(drOfTpv(**still));
  EXPECT_FALSE(drOfTpv(**still)->courseDeg);
}

}  // namespace
}  // namespace tabrelix::nmea

// One record gives its CSV row and its JSON object: the same fields under one
// name each, and a value that does not exist written as an empty cell and as
// null, never as 0 and never left out.
#include "cli/output_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tabrelix::cli {
namespace {

TEST(OutputRecord, SnakeCaseOfEachName) {
  struct Case {
    const char* camel;
    const char* snake;
  };
  for (const Case& c : {Case{"hsDeg", "hs_deg"}, Case{"semiDiameterArcmin", "semi_diameter_arcmin"},
                        Case{"ut1MinusUtcS", "ut1_minus_utc_s"}, Case{"ellipse95", "ellipse95"},
                        Case{"vArcminPerHour", "v_arcmin_per_hour"}, Case{"timeUtc", "time_utc"}}) {
    EXPECT_EQ(snakeCase(c.camel), c.snake);
  }
}

// A star's place: what it has, and what it has not.
OutputRecord star(bool found) {
  OutputRecord position;
  position.add("latDeg", 38.78).add("lonDeg", -80.5);
  OutputRecord r;
  r.add("body", "Vega")
      .add("line", 7)
      .add("shaDeg", 80.54)
      .add("semiDiameterArcmin", std::optional<double>())
      .add("horizontalParallaxArcmin", std::nan(""))
      .add("leftOut", false)
      .group("position", position, found);
  return r;
}

TEST(OutputRecord, NothingIsEmptyInCsvAndNullInJson) {
  CsvTable table(CsvTable::Rows::ofOneKind, {star(true)});
  table.row(star(true));
  table.row(star(false));
  EXPECT_EQ(table.text(),
            "body,line,sha_deg,semi_diameter_arcmin,horizontal_parallax_arcmin,left_out,position_"
            "lat_deg,position_lon_deg\n"
            "Vega,7,80.54,,,false,38.78,-80.5\n"
            "Vega,7,80.54,,,false,,\n");
  JsonWriter json;
  json.beginArray();
  writeJsonObject(json, star(true));
  writeJsonObject(json, star(false));
  json.endArray();
  EXPECT_EQ(json.text(),
            "[{\"body\":\"Vega\",\"line\":7,\"shaDeg\":80.54,\"semiDiameterArcmin\":null,"
            "\"horizontalParallaxArcmin\":null,\"leftOut\":false,\"position\":{\"latDeg\":38.78,"
            "\"lonDeg\":-80.5}},"
            "{\"body\":\"Vega\",\"line\":7,\"shaDeg\":80.54,\"semiDiameterArcmin\":null,"
            "\"horizontalParallaxArcmin\":null,\"leftOut\":false,\"position\":null}]\n");
}

// Rows of several kinds share a column per name; the header comes from the
// kinds, not from the rows that happen to follow.
TEST(OutputRecord, KindsShareColumnsByName) {
  OutputRecord dr;
  dr.add("timeUtc", "2026-06-22T04:00:00Z").add("courseDeg", 245.0);
  OutputRecord change;
  change.add("timeUtc", std::optional<std::string>()).add("speedKn", std::optional<double>());
  CsvTable table(CsvTable::Rows::ofKinds, {dr, change});
  EXPECT_EQ(table.columns(), (std::vector<std::string>{"time_utc", "course_deg", "speed_kn"}));
  table.row("dr", dr);
  EXPECT_EQ(table.text(), "record,time_utc,course_deg,speed_kn\ndr,2026-06-22T04:00:00Z,245,\n");
  OutputRecord stray;
  stray.add("headDeg", 10.0);
  EXPECT_THROW(table.row("dr", stray), std::logic_error);
}

}  // namespace
}  // namespace tabrelix::cli

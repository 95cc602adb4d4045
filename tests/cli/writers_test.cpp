// CSV and JSON as other programs read them: quoting, escapes, full-precision
// numbers, and no "nan" or "inf" that a reader would choke on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"

namespace tabrelix::cli {
namespace {

TEST(FullPrecision, ShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0.1, "0.1"},
                        {-23.43929, "-23.43929"},
                        {1e-7, "1e-07"},
                        {360.0, "360"},
                        {1.0 / 3.0, "0.3333333333333333"},
                        {-0.0, "-0"},
                        {std::nan(""), ""},
                        {std::numeric_limits<double>::infinity(), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fullPrecision(c.value), c.text);
  }
  for (double x : {123.456789012345678, 2.0 / 7.0, 1e300, 5e-324}) {
    EXPECT_EQ(std::strtod(fullPrecision(x).c_str(), nullptr), x);
  }
}

TEST(OutputFormatName, OnlyTheThreeNamesInAnyCase) {
  EXPECT_EQ(parseOutputFormat("text"), OutputFormat::text);
  EXPECT_EQ(parseOutputFormat("csv"), OutputFormat::csv);
  EXPECT_EQ(parseOutputFormat("json"), OutputFormat::json);
  EXPECT_EQ(parseOutputFormat("JSON"), OutputFormat::json);
  EXPECT_EQ(parseOutputFormat("Csv"), OutputFormat::csv);
  EXPECT_FALSE(parseOutputFormat("jsonl"));
  EXPECT_FALSE(parseOutputFormat(""));
  EXPECT_EQ(badOutputFormatFault("xml"), "invalid --format 'xml': expected text, csv or json");
}

TEST(Csv, QuotesOnlyWhatNeedsIt) {
  CsvWriter csv;
  csv.field("body").field("gha_deg").field("note");
  csv.row().field("Rigil Kent.").field(140.25).field("say \"hi\", twice");
  csv.row().field("Al Na'ir").field(std::nan("")).field("two\nlines");
  EXPECT_EQ(csv.text(),
            "body,gha_deg,note\n"
            "Rigil Kent.,140.25,\"say \"\"hi\"\", twice\"\n"
            "Al Na'ir,,\"two\nlines\"\n");
}

TEST(Json, NestingCommasEscapesAndNull) {
  JsonWriter j;
  j.beginObject()
      .key("bodies")
      .beginArray()
      .beginObject()
      .key("name")
      .value("Al Na'ir \"A\\\"")
      .key("ghaDeg")
      .value(12.5)
      .key("hp")
      .value(std::numeric_limits<double>::infinity())
      .endObject()
      .value(3)
      .value(true)
      .endArray()
      .key("ctl")
      .value(std::string_view("\x01\t", 2))
      .endObject();
  EXPECT_EQ(j.text(),
            "{\"bodies\":[{\"name\":\"Al Na'ir \\\"A\\\\\\\"\",\"ghaDeg\":12.5,\"hp\":null},"
            "3,true],\"ctl\":\"\\u0001\\t\"}\n");
}

// Bytes from outside (a body name as logged, a file name) come out as valid
// UTF-8 in both: CSV shows a control character or a stray byte as \xNN, as
// the messages do; JSON escapes every control character (C0, DEL, C1) as
// \u00XX and writes a byte that is not UTF-8 as the text \xNN.
TEST(OutsideBytes, ValidEscapedUtf8InCsvAndJson) {
  struct Case {
    std::string_view given;
    const char* csv;
    const char* json;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"Ve\x1b[2Jga"sv, "Ve\\x1b[2Jga", "\"Ve\\u001b[2Jga\""},
      {"a\0b"sv, "a\\x00b", "\"a\\u0000b\""},
      {"sights\xff.csv"sv, "sights\\xff.csv", "\"sights\\\\xff.csv\""},
      {"\xc2\x9b"
       "2J"sv,
       "\\xc2\\x9b2J", "\"\\u009b2J\""},  // C1 CSI
      {"\x7f"sv, "\\x7f", "\"\\u007f\""},
      {"\xed\xa0\x80"sv, "\\xed\\xa0\\x80", "\"\\\\xed\\\\xa0\\\\x80\""},  // a surrogate
      {"Al Na\xe2\x80\x99ir 34\xc2\xb0"sv, "Al Na\xe2\x80\x99ir 34\xc2\xb0",
       "\"Al Na\xe2\x80\x99ir 34\xc2\xb0\""},  // UTF-8 kept as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    CsvWriter csv;
    csv.field(c.given);
    EXPECT_EQ(csv.text(), std::string(c.csv) + "\n");
    EXPECT_EQ(jsonString(c.given), c.json);
  }
}

}  // namespace
}  // namespace tabrelix::cli

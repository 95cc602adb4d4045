// `tabrelix almanac` arguments: what each asks for, and every bad argument
// named with what was expected.
#include "cli/almanac/almanac_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/bodies.h"
#include "cli/ship_options.h"

namespace tabrelix::cli::almanac {
namespace {

// Lets the tests give the words as a braced list. They are views, so the text behind them must
// outlive the call.
Result<AlmanacRequest> read(std::vector<std::string_view> words) {
  return readAlmanacRequest(words);
}

TEST(AlmanacRequest, BodiesAtAnInstant) {
  // Both ways of giving a value are mixed with the operands, and the names differ in case from the
  // almanac's own. The second body is an alias, which the reading turns into the almanac's name;
  // the repeated Sun keeps its first place.
  const auto r = read({"Sun", "rigil kentaurus", "--at", "2026-12-24T18:30:15Z", "SUN",
                       "--dut1=-0.3", "--format=json"});
  ASSERT_TRUE(r) << r.reason();
  EXPECT_EQ(r->mode, AlmanacMode::places);
  ASSERT_EQ(r->bodies.size(), 2u);  // the repeated Sun once
  EXPECT_EQ(tabrelix::almanac::bodyName(r->bodies[1]), "Rigil Kent.");
  EXPECT_EQ(r->at->minute, 30);
  EXPECT_DOUBLE_EQ(*r->ut1MinusUtcS, -0.3);
  EXPECT_EQ(r->format, OutputFormat::json);
  EXPECT_FALSE(read({"moon"})->at);  // no --at: the clock, read by the command
}

TEST(AlmanacRequest, TheDailyPageAndTheList) {
  const auto day = read({"--day", "2026-12-24", "--lat", "33 30 S"});
  ASSERT_TRUE(day) << day.reason();
  EXPECT_EQ(day->mode, AlmanacMode::day);
  // South is negative and the minutes add to the size before the sign is applied: -(33 + 30/60) =
  // -33.5.
  EXPECT_DOUBLE_EQ(*day->latitudeDeg, -33.5);
  EXPECT_EQ(read({"--list"})->mode, AlmanacMode::list);
  // --help and --version win over a bad value, whichever comes first.
  EXPECT_EQ(read({"--dut1=9", "--help"})->standard, StandardAction::help);
  // 'Sirus' is refused as a body when it stands alone, yet here the standard action is still
  // returned.
  EXPECT_EQ(read({"--version", "Sirus"})->standard, StandardAction::version);
  // Between the two standard options, the one given first wins.
  EXPECT_EQ(read({"--format=csv", "--version", "--help"})->standard, StandardAction::version);
  EXPECT_FALSE(read({"--help", "--bogus"}));  // but not over an unknown option
  EXPECT_EQ(read({"Sun"})->standard, std::nullopt);
}

TEST(AlmanacRequest, LatitudesAsNavigatorsWriteThem) {
  struct Case {
    std::string text;
    std::optional<double> deg;
  };
  // A sign and a name together are refused, as are minutes of 60, a fraction of a degree followed
  // by minutes, and an exponent. In "-0 30" the sign has to be kept apart from the degrees, since
  // a whole number 0 would lose it and give +0.5.
  for (const Case& c :
       {Case{"50.5", 50.5}, Case{"50.5N", 50.5}, Case{"-33.5", -33.5}, Case{"33 30 S", -33.5},
        Case{"33\xc2\xb0"
             "30'S",
             -33.5},
        Case{"90S", -90.0}, Case{"91", std::nullopt}, Case{"-33S", std::nullopt},
        Case{"33 60 N", std::nullopt}, Case{"N", std::nullopt}, Case{"", std::nullopt},
        Case{"12.5 30", std::nullopt},
        // as a sight log writes them: the name first, in any case, and the prime
        Case{"N 50", 50.0}, Case{"s 33 30", -33.5},
        Case{"33\xc2\xb0"
             "30\xe2\x80\xb2S",
             -33.5},
        Case{"-0 30", -0.5}, Case{"1e1", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    // Exact comparison works because these halves and whole degrees are exact in binary. An empty
    // optional stands for a refused text.
    EXPECT_EQ(parseLatitude(c.text), c.deg);
  }
}

TEST(AlmanacRequest, BadArgumentsNameTheArgumentAndWhatWasExpected) {
  struct Case {
    std::vector<std::string_view> words;
    std::vector<std::string> says;
  };
  // One byte over the limit of 255. The cases hold only a view of it, so it must be declared
  // before them and live as long.
  const std::string longPath(256, 'e');
  // The last day allowed differs by option: 2399-12-31 is within the range told for --at but
  // refused for --day, whose range ends a day earlier. The later cases are each well formed word
  // by word and fail on the combination.
  const std::vector<Case> cases = {
      {{"Sirus"}, {"'Sirus' is not a body of the almanac", "nearest: Sirius", "--list"}},
      {{"Sun", "--at", "2026-12-24 25:00"}, {"invalid --at '2026-12-24 25:00'", "ISO 8601"}},
      {{"Sun", "--at", "1800-01-01T12:00Z"}, {"invalid --at", "1800-01-02 to 2399-12-31"}},
      {{"--day", "2399-12-31"}, {"invalid --day '2399-12-31'", "1800-01-02 to 2399-12-30"}},
      {{"--day", "24/12/2026"}, {"invalid --day", "YYYY-MM-DD"}},
      {{"Sun", "--dut1", "1.2"}, {"invalid --dut1 '1.2'", "-0.9 to 0.9"}},
      {{"Sun", "--dut1", "0.3s"}, {"invalid --dut1"}},
      {{"Sun", "--ephemeris", std::string_view(longPath)}, {"invalid --ephemeris", "255 bytes"}},
      {{"Sun", "--format=xml"}, {"--format", "text, csv or json"}},
      {{"--day", "2026-12-24", "--lat", "95N"}, {"invalid --lat '95N'"}},
      {{"Sun", "--lat", "10"}, {"--lat goes with --day"}},
      {{"--at", "2026-12-24T00:00Z"}, {"--at needs a BODY"}},
      {{"Sun", "--day", "2026-12-24"}, {"one of BODY..., --list or --day"}},
      {{}, {"missing BODY"}},
  };
  for (const Case& c : cases) {
    const auto r = read(c.words);
    SCOPED_TRACE(r.reason());
    EXPECT_FALSE(r);
    // Only the telling parts are looked for, so the wording around them may change.
    for (const std::string& part : c.says)
      EXPECT_NE(r.reason().find(part), std::string::npos) << part;
  }
  const auto unknown = read({"Sun", "--foo"});
  // Compared whole, as it is the same message the shared argument parser gives.
  EXPECT_EQ(unknown.reason(), "unrecognized option '--foo'");
}

}  // namespace
}  // namespace tabrelix::cli::almanac

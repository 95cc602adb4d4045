// `tabrelix form`: one sight's form as `fix --forms` prints the same sight
// logged alone, its figures against a hand working and an outside
// reference, and the faults of its arguments.
#include "cli/form/form_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fix/built_in_almanac.h"
#include "cli/fix/fix_command.h"
#include "cli/fix/fix_request.h"
#include "cli/form/form_request.h"
#include "fix/almanac_lookup.h"

namespace tabrelix::cli::form {
namespace {

using tabrelix::cli::fix::testing::theAlmanac;

tabrelix::fix::BodyLookup builtIn() {
  return tabrelix::fix::almanacLookup(theAlmanac(), 0.0);
}

CommandOutcome formOf(std::vector<std::string_view> words) {
  const Result<FormRequest> request = readFormRequest(words);
  if (!request) return {2, {}, request.reason(), {}};
  return workForm(*request, builtIn());
}

// The lines of `text` from the one after the line starting with `head` up
// to the first line starting with `end` (or the end).
std::string linesAfter(const std::string& text, std::string_view head, std::string_view end) {
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return "(no " + std::string(head) + ")";
  const std::size_t from = text.find('\n', at) + 1;
  const std::size_t to = end.empty() ? std::string::npos : text.find("\n" + std::string(end), from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

// The row of the corrections table that follows its heading.
std::string correctionsRow(const std::string& text) {
  const std::size_t heading = text.find("Hs    IC   dip");
  const std::size_t from = text.find('\n', heading) + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// A sight given to `form` and, as the one sight of a log, to `fix --forms`:
// the same work form to the byte, and the same row of corrections.
struct SameSight {
  const char* what;
  std::vector<std::string_view> form;  // the words after `tabrelix form`
  std::string log;                     // the same sight as a log
  std::string_view both = "";          // an option given to both
};

TEST(FormCommand, PrintsTheFormFixPrintsForTheSameSight) {
  const std::string dr = "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\n";
  const SameSight cases[] = {
      {"the Sun's lower limb with IE, eye and air",
       {"Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6", "--dr=36 09.0 N,140 04.6 W", "--eye=3.2",
        "--ie=1.4 on", "--temp=18", "--pressure=1004"},
       dr + "eye_m,3.2\nie_min,1.4 on\ntemp_c,18\npressure_hpa,1004\n"
            "body,time_utc,hs,limb\nSun,2026-06-22 20:00:00,67 44.6,lower\n"},
      {"the tables to whole minutes",
       {"Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6", "--dr=36 09.0 N,140 04.6 W",
        "--eye=3.2"},
       dr + "eye_m,3.2\nbody,time_utc,hs,limb\nSun,2026-06-22 20:00:00,67 44.6,lower\n",
       "--interpolation=off"},
      {"the Moon's upper limb",
       {"moon", "--at=2026-06-22 05:13:20", "--hs=42 16.4", "--dr=36 09.0 N,140 04.6 W",
        "--limb=upper", "--eye=3.2"},
       dr + "eye_m,3.2\nbody,time_utc,hs,limb\nMoon,2026-06-22 05:13:20,42 16.4,upper\n"},
      {"a star from a short horizon",
       {"Vega", "--at=2026-06-22 05:16:45", "--hs=35 38.6", "--dr=36 09.0 N,140 04.6 W",
        "--eye=2.44", "--horizon=short 1"},
       dr + "eye_m,2.44\nhorizon,short 1\nbody,time_utc,hs\nVega,2026-06-22 05:16:45,35 38.6\n"},
      {"a planet by an artificial horizon",
       {"Venus", "--at=2026-06-22 05:26:40", "--hs=41 21.0", "--dr=36 09.0 N,140 04.6 W",
        "--horizon=artificial", "--ie=0.4 off"},
       dr + "horizon,artificial\nie_min,0.4 off\nbody,time_utc,hs\n"
            "Venus,2026-06-22 05:26:40,41 21.0\n"},
      {"the Sun at 68° by an artificial horizon: the sextant reads over 90°",
       {"Sun", "--at=2026-06-22 20:00:00", "--hs=135 20.0", "--dr=36 09.0 N,140 04.6 W",
        "--horizon=artificial"},
       dr + "horizon,artificial\nbody,time_utc,hs,limb\nSun,2026-06-22 20:00:00,135 20.0,lower\n"},
      {"a star in the south-west, east longitude",
       {"Antares", "--at=2026-06-21 18:00:00", "--hs=47 10", "--dr=-33.9,18.4", "--eye=5"},
       "dr_lat,33 54.0 S\ndr_lon,18 24.0 E\neye_m,5\nbody,time_utc,hs\n"
       "Antares,2026-06-21 18:00:00,47 10\n"},
  };
  for (const SameSight& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string_view> formWords = c.form, fixWords = {"--forms", "log.csv"};
    if (!c.both.empty()) {
      formWords.push_back(c.both);
      fixWords.push_back(c.both);
    }
    const CommandOutcome form = formOf(formWords);
    ASSERT_EQ(form.status, 0) << form.err;
    const Result<tabrelix::cli::fix::FixOptions> options =
        tabrelix::cli::fix::readFixOptions(fixWords);
    ASSERT_TRUE(options);
    const CommandOutcome fix = tabrelix::cli::fix::workSightLog(*options, c.log, builtIn());
    ASSERT_EQ(fix.status, 0) << fix.err;
    // Each writes a blank line after the form: the fix before its summary,
    // form before what the tables' line is worth.
    const std::string fixForm = linesAfter(fix.out, "Work form: line", "Sight log ");
    const std::string formForm = linesAfter(form.out, "Work form: ", "The tables' own error");
    EXPECT_GT(fixForm.size(), 900u) << fix.out;
    EXPECT_TRUE(fixForm.ends_with("T\n\n"));
    EXPECT_EQ(formForm, fixForm);
    // The fix's row is its own line number before the same row.
    EXPECT_EQ(correctionsRow(form.out), correctionsRow(fix.out).substr(5));
  }
}

// A Sun sight worked by hand from outside figures: GHA and Dec from JPL's
// ephemeris (the almanac's reference test), SD 959.63"/distance, HP from the
// Earth's radius, dip 1.76'·√h, the almanac's refraction formula, and the
// reduction against direct spherical trigonometry at the AP.
TEST(FormCommand, ASunSightAgreesWithAHandWorking) {
  const CommandOutcome json =
      formOf({"Sun", "--at=2026-12-24T18:30:15Z", "--hs=50 00.0", "--dr=10 05 N,120 10 W",
              "--eye=4", "--ie=2.0 off", "--format=json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto field = [&](std::string_view name) {
    const std::string key = "\"" + std::string(name) + "\":";
    const std::size_t at = json.out.find(key);
    EXPECT_NE(at, std::string::npos) << name;
    return std::stod(json.out.substr(at + key.size()));
  };
  constexpr double ghaJpl = 97.6412735, decJpl = -23.4044226, distanceKm = 147137664.097;
  const double rad = std::numbers::pi / 180.0;
  EXPECT_NEAR(field("ghaDeg"), ghaJpl, 0.01 / 60 / std::cos(decJpl * rad));
  EXPECT_NEAR(field("decDeg"), decJpl, 0.01 / 60);
  const double au = distanceKm / 149597870.7;
  const double sd = 959.63 / au / 60.0;
  const double hp = std::asin(6378.137 / distanceKm) / rad * 60.0;
  EXPECT_NEAR(field("semiDiameterArcmin"), sd, 0.005);
  EXPECT_NEAR(field("horizontalParallaxArcmin"), hp, 0.005);
  // Hs 50°00.0', IE 2.0' off the arc: IC +2.0'; dip 1.76'·√4 = 3.52'.
  EXPECT_NEAR(field("indexCorrectionArcmin"), 2.0, 1e-9);
  EXPECT_NEAR(field("dipArcmin"), -3.52, 1e-9);
  const double ha = 50.0 + (2.0 - 3.52) / 60.0;
  EXPECT_NEAR(field("apparentAltitudeDeg"), ha, 1e-9);
  const double refraction = -1.0 / std::tan((ha + 7.31 / (ha + 4.4)) * rad);  // minutes
  const double parallax = hp * std::cos(ha * rad);
  const double ho = ha + (refraction + parallax + sd) / 60.0;
  EXPECT_NEAR(field("refractionArcmin"), refraction, 0.01);
  EXPECT_NEAR(field("hoDeg"), ho, 0.02 / 60);
  // The AP: the whole degree of latitude, the longitude that makes LHA whole.
  EXPECT_EQ(field("latDeg"), 10.0 + 5.0 / 60.0);  // the DR first
  const std::size_t ap = json.out.find("\"ap\":");
  ASSERT_NE(ap, std::string::npos);
  EXPECT_EQ(json.out.substr(ap, 20).substr(0, 19), "\"ap\":{\"latDeg\":10,\"");
  const double lha = field("lhaDeg");
  EXPECT_EQ(lha, std::round(lha));
  // LHA = GHA + lon (east positive): the AP within 30' of the DR's longitude.
  const double apLonDeg = std::fmod(lha - field("ghaDeg") - 360.0, 360.0);
  EXPECT_NEAR(apLonDeg, -(120.0 + 10.0 / 60.0), 0.5);
  // Hc and Zn at the AP by direct spherical trigonometry, against the tables.
  const double t = lha * rad, lat = 10.0 * rad, dec = field("decDeg") * rad;
  const double hc =
      std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(t)) / rad;
  double zn =
      std::atan2(-std::cos(dec) * std::sin(t),
                 std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(t)) /
      rad;
  if (zn < 0) zn += 360.0;
  EXPECT_NEAR(field("hcDeg"), hc, 0.5 / 60);  // the tables' rounding, within half a minute
  EXPECT_NEAR(field("znDeg"), zn, 0.2);
  EXPECT_NEAR(field("interceptNm"), (field("hoDeg") - field("hcDeg")) * 60.0, 0.05);
  EXPECT_NE(json.out.find("\"toward\":" + std::string(field("interceptNm") > 0 ? "true" : "false")),
            std::string::npos);
  // At 50° the tables' Hc is good to about 0.1' (its band's RMS): a line worth its 1 NM.
  EXPECT_GT(field("methodErrorNm"), 0.0);
  EXPECT_LT(field("methodErrorNm"), 0.5);
}

// The artificial horizon's published example: Hs 85°16.8', IC -0.4' (IE
// 0.4' on the arc): Ha = 85°16.4' / 2 = 42°38.2', no dip.
TEST(FormCommand, AnArtificialHorizonHalvesTheAngle) {
  const CommandOutcome text =
      formOf({"Sun", "--at=2026-06-22 20:00:00", "--hs=85 16.8", "--ie=0.4 on",
              "--dr=36 09.0 N,140 04.6 W", "--horizon=artificial"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Ha 42°38.2' = (Hs + IC) / 2"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("85°16.8'  -0.4   0.0"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("artificial horizon (no dip)"), std::string::npos);
  // A body above 45° reads over 100°: Hs's column is one wider for it.
  const CommandOutcome high = formOf({"Sun", "--at=2026-06-22 20:00:00", "--hs=135 20.0",
                                      "--dr=36 09.0 N,140 04.6 W", "--horizon=artificial"});
  ASSERT_EQ(high.status, 0) << high.err;
  EXPECT_NE(
      high.out.find("\nbody        UTC             Hs    IC   dip  refr    SD    PA       Ho\n"
                    "Sun         20:00:00 135°20.0'   0.0   0.0  -0.4 +15.7  +0.1 67°55.4'\n"),
      std::string::npos)
      << high.out;
}

// What the line is worth is said: the tables' own error below the form, and
// within 5° of the zenith that the fix works the sight as its circle (the
// tables' straight line is not), its error then left empty in the record.
TEST(FormCommand, SaysWhatTheLineIsWorth) {
  const CommandOutcome usual = formOf({"Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6",
                                       "--dr=36 09.0 N,140 04.6 W", "--eye=3.2"});
  ASSERT_EQ(usual.status, 0) << usual.err;
  EXPECT_NE(usual.out.find("\nThe tables' own error in this line: 0.1 NM (Hc 0.1,"),
            std::string::npos)
      << usual.out;
  const std::vector<std::string_view> high = {"Sun", "--at=2026-06-22 21:50:00", "--hs=86 40",
                                              "--dr=23 09.0 N,140 04.6 W", "--eye=3.2"};
  const CommandOutcome text = formOf(high);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("from the zenith, 'tabrelix fix' works this sight as its circle"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Work form: Sun"), std::string::npos);
  EXPECT_EQ(text.out.find("own error in this line"), std::string::npos);
  std::vector<std::string_view> asJson = high;
  asJson.push_back("--format=json");
  EXPECT_NE(formOf(asJson).out.find("\"methodErrorNm\":null"), std::string::npos);
}

// Polaris: the fix works it by the Polaris rule for the latitude, the body
// standing in for that parallel in the fix its own; the form is the tables'
// working of Polaris itself, and says the rule's latitude the fix finds.
TEST(FormCommand, PolarisIsWorkedAsItselfAndItsRuleSaid) {
  const CommandOutcome form =
      formOf({"Polaris", "--at=2026-06-22 05:00:00", "--hs=36 10", "--dr=36 09.0 N,140 04.6 W"});
  ASSERT_EQ(form.status, 0) << form.err;
  EXPECT_NE(form.out.find(" Dec    =  89°22.3'N     Ho     =  36°08.6'\n"), std::string::npos)
      << form.out;
  const std::string log =
      "dr_lat,36 09.0 N\ndr_lon,140 04.6 W\neye_m,0\nbody,time_utc,hs\n"
      "Polaris,2026-06-22 05:00:00,36 10\n";
  const Result<tabrelix::cli::fix::FixOptions> options =
      tabrelix::cli::fix::readFixOptions(std::vector<std::string_view>{"log.csv"});
  ASSERT_TRUE(options);
  const CommandOutcome fix = tabrelix::cli::fix::workSightLog(*options, log, builtIn());
  ASSERT_NE(fix.out.find("= Lat 36°43.9'N"), std::string::npos) << fix.out;
  EXPECT_NE(form.out.find("Polaris rule"), std::string::npos);
  EXPECT_NE(form.out.find("(here 36°43.9'N)"), std::string::npos) << form.out;
  EXPECT_EQ(form.out.find("own error in this line"), std::string::npos);
}

// Every way the arguments can fail: status 2 and one message that names it.
TEST(FormCommand, RefusesWhatCannotBeASight) {
  const std::vector<std::string_view> good = {"Sun", "--at=2026-06-22 20:00:00", "--hs=67 44.6",
                                              "--dr=36 09.0 N,140 04.6 W"};
  const auto with = [&](std::vector<std::string_view> changed, std::string_view drop = "") {
    std::vector<std::string_view> words;
    for (std::string_view w : good)
      if (drop.empty() || !w.starts_with(drop)) words.push_back(w);
    words.insert(words.end(), changed.begin(), changed.end());
    return words;
  };
  struct Case {
    std::vector<std::string_view> words;
    const char* said;
  };
  const Case cases[] = {
      {with({}, "Sun"), "missing BODY"},
      {with({""}, "Sun"), "missing BODY"},
      {with({}, "--at"), "missing --at"},
      {with({}, "--hs"), "missing --hs"},
      {with({}, "--dr"), "missing --dr"},
      {with({"Moon"}), "unexpected argument 'Moon'"},
      {with({"--hs=95"}), "invalid --hs '95': expected a sextant altitude from -5° to 90°"},
      {with({"--hs=high"}), "invalid --hs 'high'"},
      {with({"--hs=181", "--horizon=artificial"}),
       "invalid --hs '181': expected a sextant altitude from 0° to 180° with an artificial"},
      {with({"--at=yesterday"}), "invalid --at 'yesterday'"},
      {with({"--dr=95 N,30 W"}), "invalid --dr"},
      {with({"--horizon=lake"}), "invalid --horizon 'lake'"},
      {with({"--horizon=short 0"}), "invalid --horizon 'short 0'"},
      {with({"--horizon=artificial", "--eye=2"}), "--eye with --horizon=artificial"},
      {with({"--limb=left"}), "invalid --limb 'left'"},
      {with({"--format=xml"}), "invalid --format"},
      {with({"--interpolation=maybe"}), "invalid --interpolation 'maybe': expected on or off"},
      {with({"--zone=13"}), "invalid --zone"},
      {with({"--at=2026-06-22T20:00:00Z", "--zone=+9"}),
       "--at '2026-06-22T20:00:00Z' is marked UTC by its Z"},
      {{"Vgea", "--at=2026-06-22 05:16:45", "--hs=35", "--dr=36N,140W"}, "BODY: "},
      {{"Vega", "--at=2026-06-22 05:16:45", "--hs=35", "--dr=36N,140W", "--limb=lower"},
       "--limb: a limb is given for Vega"},
      {{"Sun", "--at=2026-06-22 08:00:00", "--hs=20", "--dr=36N,140W"},
       "Sun is below the horizon at the DR"},
      {{"Sun", "--at=2026-06-22 20:00:00", "--hs=-4", "--dr=36N,140W", "--eye=400"},
       "--hs: the apparent altitude is below -1°"},
      {{"Sun", "--at=2500-01-01", "--hs=30", "--dr=36N,140W"}, "--at"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (std::string_view w : c.words) typed += std::string(w) + " ";
    SCOPED_TRACE(typed);
    const CommandOutcome done = formOf(c.words);
    EXPECT_EQ(done.status, 2);
    EXPECT_TRUE(done.out.empty());
    EXPECT_NE(done.err.find(c.said), std::string::npos) << done.err;
  }
}

}  // namespace
}  // namespace tabrelix::cli::form

// The almanac's figures as text: degrees and minutes rounded once to 0.1',
// declinations named, and the columns a navigator reads for each kind of body.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "almanac/time.h"
#include "cli/almanac/place_report.h"
#include "cli/almanac_text.h"
#include "core/angle_text.h"

namespace tabrelix::cli::almanac {
namespace {

// The angle is rounded to a whole number of tenths of a minute before it is parted into degrees
// and minutes. Splitting first and rounding the minutes afterwards could print 60.0', which the
// two carrying cases below would catch.
TEST(AlmanacText, RoundsOnceThenSplits) {
  // 97.641270° is 5858.4762', which rounds to 5858.5'; taking off 97 x 60 = 5820' leaves 38.5'.
  EXPECT_EQ(hourAngleText(97.641270),
            "97\xc2\xb0"
            "38.5'");
  EXPECT_EQ(hourAngleText(359.99995),
            "0\xc2\xb0"
            "00.0'");  // 359°59.997' is 360°00.0', i.e. 0°
  EXPECT_EQ(hourAngleText(10.99995),
            "11\xc2\xb0"
            "00.0'");  // 10°59.997' carries into the degrees
  // An hour angle is brought into 0° up to but not including 360°, so -0.5° is read as 359.5°. A
  // declination keeps its sign instead and shows it as N or S.
  EXPECT_EQ(hourAngleText(-0.5),
            "359\xc2\xb0"
            "30.0'");
  EXPECT_EQ(declinationText(26.60167),
            "N 26\xc2\xb0"
            "36.1'");
  EXPECT_EQ(declinationText(-23.43333),
            "S 23\xc2\xb0"
            "26.0'");
  // The name is chosen from the rounded value: 0.0001° is 0.006', which rounds to zero, and zero
  // is named N.
  EXPECT_EQ(declinationText(-0.0001),
            "N 0\xc2\xb0"
            "00.0'");  // no "S 0°00.0'"
  // A value that rounds to zero loses its sign and takes no plus either.
  EXPECT_EQ(signedTenthsText(-0.04), "0.0");
  // 1.25 is exact in binary, so this is a true tie and pins rounding away from zero; rounding ties
  // to even would give +1.2.
  EXPECT_EQ(signedTenthsText(1.25), "+1.3");
  EXPECT_EQ(latitudeLabel(-60), "60\xc2\xb0S");
}

TEST(AlmanacText, ColumnsForEachKindOfBody) {
  const tabrelix::almanac::Instant at =
      *tabrelix::almanac::makeInstant({2026, 12, 24, 18, 30, 15.0});
  // The figures are given by position: GHA, Dec, SHA, GHA Aries, v, d, semi-diameter, horizontal
  // parallax and distance. SHA is GHA less GHA Aries, here 97.64127 - 10.86204. The Sun's SHA and
  // parallax are not zero, so their absence from its row shows that the report leaves them out by
  // kind of body.
  tabrelix::almanac::BodyPlace sun{tabrelix::almanac::sun,
                                   97.64127,
                                   -23.40442,
                                   86.77924,
                                   10.86204,
                                   -0.31,
                                   0.06,
                                   16.26,
                                   0.15,
                                   0.98};
  // The zeros after GHA Aries must come out as nothing at all, not as 0.0: the row expected below
  // ends right after the SHA.
  tabrelix::almanac::BodyPlace sirius{
      *tabrelix::almanac::findBody("Sirius"), 269.27, -16.7533, 258.408, 10.86204, 0, 0, 0, 0, 0};
  // Semi-diameter 0.23 and parallax 0.24 both round to 0.2, so only the wide gap before the figure
  // tells that the parallax is the one printed. The d of -0.59 is northward change; with a south
  // declination it is growing less south's opposite, so it prints as +0.6.
  tabrelix::almanac::BodyPlace venus{tabrelix::almanac::planet(tabrelix::almanac::Planet::venus),
                                     145.89,
                                     -13.63,
                                     135.03,
                                     10.86,
                                     0.13,
                                     -0.59,
                                     0.23,
                                     0.24,
                                     0.6};
  const std::string text = placeReport(at, 10.86204, {sun, sirius, venus}, OutputFormat::text);
  // 69.184 s is the 37 leap seconds between TAI and UTC plus the fixed 32.184 s between TT and
  // TAI.
  EXPECT_NE(
      text.find(
          "2026-12-24T18:30:15Z   UT1 taken as UTC\nTT = UTC + 69.184 s (leap-second table)\n"),
      std::string::npos);
  EXPECT_NE(text.find("GHA Aries 10\xc2\xb0"
                      "51.7'\n"),
            std::string::npos);
  // The Sun: GHA, Dec, v, d (as named: a south declination growing less south is -), SD; no SHA, no
  // HP.
  EXPECT_NE(text.find("Sun              97\xc2\xb0"
                      "38.5'   S 23\xc2\xb0"
                      "24.3'              -0.3   -0.1   16.3\n"),
            std::string::npos)
      << text;
  // A star: SHA, no v, d, SD or HP.
  EXPECT_NE(text.find("Sirius          269\xc2\xb0"
                      "16.2'   S 16\xc2\xb0"
                      "45.2'  258\xc2\xb0"
                      "24.5'\n"),
            std::string::npos)
      << text;
  // Venus: v, d and the parallax for the altitude correction; no SD.
  EXPECT_NE(text.find("+0.1   +0.6           0.2\n"), std::string::npos) << text;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::size_t columns = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes of a
    // degree sign make one column. Counting bytes would make rows with degree signs look too wide.
    for (std::size_t i = start; i < end; ++i)
      columns += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << text.substr(start, end - start);
  }
}

// Unlike the text, these formats are for other programs and must not round: the GHA has eleven
// decimals so that any shortening shows.
TEST(AlmanacText, CsvAndJsonCarryEveryFigureInFull) {
  const tabrelix::almanac::Instant at =
      *tabrelix::almanac::makeInstant({2026, 12, 24, 18, 30, 15.0});
  tabrelix::almanac::BodyPlace moon{tabrelix::almanac::moon,
                                    266.28199123456,
                                    25.96957,
                                    255.41995,
                                    10.86204,
                                    1.53,
                                    -6.49,
                                    16.75,
                                    61.45,
                                    0.00238};
  const std::string csv = placeReport(at, 10.86204, {moon}, OutputFormat::csv);
  // The whole heading is compared, names and order, because a reader that takes columns by
  // position would break if one were moved or added.
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "time_utc,ut1_minus_utc_s,ut1_note,tt_minus_utc_s,tt_note,gha_aries_deg,body,body_kind,"
            "gha_deg,dec_deg,sha_deg,v_arcmin_per_hour,d_arcmin_per_hour,semi_diameter_arcmin,"
            "horizontal_parallax_arcmin,distance_au");
  EXPECT_NE(csv.find(",10.86204,Moon,moon,266.28199123456,25.96957,255.41995,1.53,-6.49,16.75,"
                     "61.45,0.00238\n"),
            std::string::npos)
      << csv;
  // The instant was made without a UT1 - UTC, which is written as 0 with a note saying so, not as
  // an empty field.
  EXPECT_NE(csv.find("\n2026-12-24T18:30:15Z,0,UT1 taken as UTC,69.184,"), std::string::npos)
      << csv;
  const std::string json = placeReport(at, 10.86204, {moon}, OutputFormat::json);
  // No quotation mark follows the colon, so the figure has to be a JSON number and not a string.
  EXPECT_NE(json.find("\"ghaDeg\":266.28199123456"), std::string::npos);
  EXPECT_NE(json.find("\"horizontalParallaxArcmin\":61.45"), std::string::npos);
  EXPECT_NE(json.find("\"ttMinusUtcS\":69.184"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::almanac

namespace tabrelix::cli::almanac {
namespace {

TEST(AlmanacList, EveryBodyWithItsNumberAndOtherNames) {
  const std::string text = bodyListReport(OutputFormat::text);
  EXPECT_NE(text.find("\n38 Rigil Kent.  (also Rigil Kentaurus, Alpha Centauri)\n"),
            std::string::npos)
      << text;
  // Polaris has no number; blanks fill the number's place so that the names stay in line.
  EXPECT_NE(text.find("\n   Polaris  (also North Star)\n"), std::string::npos);
  const std::string csv = bodyListReport(OutputFormat::csv);
  // One heading and 65 bodies, each ending in a newline, the last included. A body added to the
  // list changes this count.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 65);
  // Other names share one field, parted by a bar, so a body with several still has four fields.
  EXPECT_NE(csv.find("\nRigil Kent.,star,38,Rigil Kentaurus|Alpha Centauri\n"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::cli::almanac

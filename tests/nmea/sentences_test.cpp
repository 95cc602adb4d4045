// NMEA 0183 sentences as a plotter reads them: the checksum of a sentence
// printed in every description of the format, fields rounded once with
// their carries, and whole sentences as a navigator reads them field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/log_values.h"
#include "nmea/fix_feed.h"
#include "nmea/position_sentences.h"
#include "nmea/sentence.h"

namespace tabrelix::nmea {
namespace {

almanac::UtcSeconds utc(const char* text) {
  return *cells::readUtcTime(text);
}

// The sentences of a block of text, each with its CR LF.
std::vector<std::string> sentencesOf(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    out.push_back(text.substr(at, end + 2 - at));
    at = end + 2;
  }
  return out;
}

TEST(NmeaSentence, ChecksumAndFrame) {
  // The RMC of the format's common descriptions, with its published checksum.
  EXPECT_EQ(checksumOf("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), "6A");
  EXPECT_EQ(framed("INTXT,01,01,01,A"),
            "$INTXT,01,01,01,A*" + checksumOf("INTXT,01,01,01,A") + "\r\n");
  EXPECT_EQ(checksumOf(""), "00");
}

TEST(NmeaSentence, FieldsRoundedOnceWithTheirCarries) {
  struct Case {
    std::string got, expected;
  };
  for (const Case& c : {
           Case{latitudeFields(36.15), "3609.0000,N"},
           Case{latitudeFields(-(33 + 51.408 / 60)), "3351.4080,S"},
           Case{latitudeFields(10 + 59.99996 / 60), "1100.0000,N"},  // 59.99996' carries
           Case{latitudeFields(-0.2 / 600000), "0000.0000,N"},       // rounds to 0: no S
           Case{latitudeFields(-90), "9000.0000,S"},
           Case{longitudeFields(-(140 + 4.6 / 60)), "14004.6000,W"},
           Case{longitudeFields(5.5), "00530.0000,E"},
           Case{longitudeFields(180), "18000.0000,W"},
           Case{longitudeFields(179.9999999999), "18000.0000,W"},
           Case{longitudeFields(-0.0), "00000.0000,E"},
           Case{longitudeFields(200), "16000.0000,W"},
           Case{timeField(utc("2026-06-22 05:27:04.004")), "052704.00"},
           Case{timeField(utc("2026-06-22 05:27:04.996")), "052705.00"},
           Case{timeField(utc("2026-06-22 23:59:59.996")), "000000.00"},  // into the next day
           Case{dateField(utc("2026-06-22 23:59:59.996")), "230626"},
           Case{dateField(utc("2001-01-09 12:00:00")), "090101"},
           Case{courseField(245), "245.0"},
           Case{courseField(359.96), "0.0"},
           Case{courseField(-10), "350.0"},
           Case{speedField(12.04), "12.0"},
           Case{speedField(0.05), "0.1"},
           Case{textField("FIX, 5$ *~^!\\\x01\xc3\xa9", 61), "FIX  5" + std::string(10, ' ')},
           Case{textField("ABCDEF", 3), "ABC"},
       }) {
    EXPECT_EQ(c.got, c.expected);
  }
}

// The own ship's sentences read field by field: quality 6 and no
// satellites, mode E with status A and caution, then, stale, every reader's
// "invalid" (V, quality 0, unsafe) with the position still there to read.
TEST(NmeaSentence, OwnShipMarkedEstimatedAndStale) {
  EstimatedPosition p{{36.0 + 9.0 / 60, -(140 + 4.6 / 60)}, utc("2026-06-22 05:27:04"), 245, 12};
  EXPECT_EQ(ownShipSentences(p),
            framed("INGGA,052704.00,3609.0000,N,14004.6000,W,6,00,,0.0,M,,M,,") +
                framed("INRMC,052704.00,A,3609.0000,N,14004.6000,W,12.0,245.0,220626,,,E,C") +
                framed("INGLL,3609.0000,N,14004.6000,W,052704.00,A,E"));
  EXPECT_EQ(targetSentence(p, "CELFIX 0527"),
            framed("INTLL,01,3609.0000,N,14004.6000,W,CELFIX 0527,052704.00,T,"));
  p.stale = true;
  EXPECT_EQ(ownShipSentences(p),
            framed("INGGA,052704.00,3609.0000,N,14004.6000,W,0,00,,0.0,M,,M,,") +
                framed("INRMC,052704.00,V,3609.0000,N,14004.6000,W,12.0,245.0,220626,,,E,U") +
                framed("INGLL,3609.0000,N,14004.6000,W,052704.00,V,E"));
  EXPECT_EQ(targetSentence(p, "CELFIX 0527"),
            framed("INTLL,01,3609.0000,N,14004.6000,W,CELFIX 0527,052704.00,L,"));
}

// Every sentence stays within NMEA's 82 characters at its widest fields.
TEST(NmeaSentence, WithinTheLongestSentence) {
  const EstimatedPosition widest{{-89.99, -179.99}, utc("2026-12-31 23:59:59.99"), 359.9, 99.9};
  const FixToFeed fix{
      widest.at, widest.timeSec, {widest.at, 0, 359.9, 99.9, {}}, widest.at, 99.9, 99.9, 179};
  std::string all = ownShipSentences(widest) + targetSentence(widest, std::string(40, 'X')) +
                    waypointSentence(widest.at, std::string(40, 'X')) +
                    textSentence(std::string(100, 'X')) + fixSentences(fix, std::nullopt) +
                    feedSecond(fix, widest.timeSec + 1e9, FeedAs::own).sentences;
  for (const std::string& s : sentencesOf(all)) {
    EXPECT_LE(s.size(), longestSentence) << s;
    EXPECT_EQ(s.substr(s.size() - 5, 1), "*") << s;
  }
}

// The fix once: the sentences of each choice, named by the fix's time.
TEST(FixFeed, TheFixOnceAsAskedFor) {
  const almanac::UtcSeconds t = utc("2026-06-22 05:27:04");
  const FixToFeed fix{
      {36.1, -140.1}, t, {{36.0, -140.0}, t - 3600, 245, 12, {}}, {36.2, -140.2}, 1.44, 0.96, 242};
  const auto types = [](const std::string& text) {
    std::string out;
    for (const std::string& s : sentencesOf(text)) out += s.substr(3, 3) + " ";
    return out;
  };
  EXPECT_EQ(types(fixSentences(fix, std::nullopt)), "GGA RMC GLL TLL WPL WPL TXT ");
  EXPECT_EQ(types(fixSentences(fix, FeedAs::own)), "GGA RMC GLL TXT ");
  EXPECT_EQ(types(fixSentences(fix, FeedAs::target)), "TLL TXT ");
  const std::string all = fixSentences(fix, std::nullopt);
  EXPECT_NE(all.find(",CELFIX 0527*"), std::string::npos);
  EXPECT_NE(all.find(",DR 0527*"), std::string::npos);
  EXPECT_NE(all.find("INTXT,01,01,01,CELESTIAL FIX 0527Z 95 PCT 1.4 X 1.0 NM 062*"),
            std::string::npos);
}

// The feed's second: the DR's age in its text, stale past four hours either
// way (a fix ahead of the clock too), and at a pole.
TEST(FixFeed, AgeAndStaleness) {
  const almanac::UtcSeconds t = utc("2026-06-22 05:27:04");
  const FixToFeed fix{{36.1, -140.1}, t, {{36.0, -140.0}, t, 245, 12, {}}, {}, 1, 1, 0};
  struct Case {
    double ageSec;
    bool stale;
    const char* text;
  };
  for (const Case& c :
       {Case{0, false, "DR 0 H 00 MIN FROM CELESTIAL FIX 0527Z"},
        Case{12 * 60 + 59, false, "DR 0 H 12 MIN FROM CELESTIAL FIX 0527Z"},
        Case{staleAfterSec, false, "DR 4 H 00 MIN FROM CELESTIAL FIX 0527Z"},
        Case{staleAfterSec + 1, true, "STALE DR 4 H 00 MIN FROM CELESTIAL FIX 0527Z"},
        Case{-5 * 60, false, "DR -0 H 05 MIN FROM CELESTIAL FIX 0527Z"},
        Case{-staleAfterSec - 60, true, "STALE DR -4 H 01 MIN FROM CELESTIAL FIX 0527Z"}}) {
    SCOPED_TRACE(c.ageSec);
    const FeedSecond second = feedSecond(fix, t + c.ageSec, FeedAs::target);
    EXPECT_EQ(second.position.stale, c.stale);
    EXPECT_EQ(second.position.timeSec, t + c.ageSec);
    EXPECT_NE(second.sentences.find(std::string("INTXT,01,01,01,") + c.text + "*"),
              std::string::npos)
        << second.sentences;
  }
  const FixToFeed nearPole{{89.99, 0}, t, {{89.99, 0}, t, 0, 12, {}}, {}, 1, 1, 0};
  const FeedSecond atPole = feedSecond(nearPole, t + 3600, FeedAs::own);
  EXPECT_TRUE(atPole.reachesPole);
  EXPECT_TRUE(atPole.position.stale);
  EXPECT_NE(atPole.sentences.find("STALE DR AT THE POLE 1 H 00 MIN"), std::string::npos);
}

}  // namespace
}  // namespace tabrelix::nmea

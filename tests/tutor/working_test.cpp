#include "tutor/working.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tabrelix::tutor {
namespace {

// One row read alone.
Row onlyRow(const std::string& line) {
  const Working w = readWorking(line);
  EXPECT_TRUE(w.faults.empty()) << line << ": " << (w.faults.empty() ? "" : w.faults[0].message);
  EXPECT_EQ(w.rows.size(), 1u) << line;
  return w.rows.empty() ? Row{} : w.rows[0];
}

// The student's own notations of one value read alike: the same number and
// the same letters, whichever way it was written.
TEST(WorkingFile, TheStudentsNotationsReadAlike) {
  struct Case {
    const char* line;
    RowName name;
    double number;
    char letter;
    char side;
  };
  const Case cases[] = {
      {"DR Lat 51 28.5 S", RowName::drLat, 51.475, 'S', 0},
      {"dr lat = 51°28.5'S", RowName::drLat, 51.475, 'S', 0},
      {"DR Lat: S 51 28.5", RowName::drLat, 51.475, 'S', 0},
      {"DR Lon 0 08.6 E", RowName::drLon, 0.14333333333, 'E', 0},
      {"AP Lon, 49°37.7′W", RowName::apLon, 49.62833333333, 'W', 0},
      {"Dec 2 21.0 N", RowName::dec, 2.35, 'N', 0},
      {"b 2 21.0", RowName::b, 2.35, 0, 0},
      {"b = 12°36.8' s", RowName::b, 12.61333333333, 'S', 0},
      {"A 8255", RowName::logA, 8255, 0, 0},
      {"A = 8 255", RowName::logA, 8255, 0, 0},
      {"B 255", RowName::logB, 255, 0, 0},
      {"D 1203", RowName::logD, 1203, 0, 0},
      {"d +0.3", RowName::d, 0.3, 0, 0},
      {"d+b 35 08 S", RowName::dPlusB, 35.13333333333, 'S', 0},
      {"t 67 W", RowName::t, 67, 0, 'W'},
      {"t = E 67°", RowName::t, 67, 0, 'E'},
      {"Z' 54.3 S", RowName::zPrime, 54.3, 'S', 0},
      {"Z′ -54.3", RowName::zPrime, 54.3, 'S', 0},
      {"Z\" 71.0 N", RowName::zSecond, 71.0, 'N', 0},
      {"Z N 112.1 E", RowName::z, 112.1, 'N', 'E'},
      {"Z = S67.9W", RowName::z, 67.9, 'S', 'W'},
      {"Zn 112.1", RowName::zn, 112.1, 0, 0},
      {"Zn 112°T", RowName::zn, 112, 0, 0},
      {"Hc 18 13.5", RowName::hc, 18.225, 0, 0},
      {"Hc -2 10.0", RowName::hc, -2.16666666667, 0, 0},
      {"Intercept 3.2 T", RowName::intercept, 3.2, 'T', 0},
      {"a = 3.2' away", RowName::intercept, 3.2, 'A', 0},
      {"T/A 3.2 NM toward", RowName::intercept, 3.2, 'T', 0},
      {"Intercept 0.0", RowName::intercept, 0, 0, 0},  // a zero intercept has no side
      {"IE 1.5 off", RowName::indexError, -1.5, 0, 0},
      {"IC +1.5'", RowName::indexCorrection, 1.5, 0, 0},
      {"Eye 8 ft", RowName::eye, 2.4384, 0, 0},
      {"horizon short 1.0", RowName::horizon, 1.0, 'H', 0},
      {"Horizon artificial", RowName::horizon, 0, 'A', 0},
      {"Limb lower", RowName::limb, 0, 'L', 0},
  };
  for (const Case& c : cases) {
    const Row row = onlyRow(c.line);
    EXPECT_EQ(row.name, c.name) << c.line;
    EXPECT_NEAR(row.value.number, c.number, 1e-9) << c.line;
    EXPECT_EQ(row.value.name, c.letter) << c.line;
    EXPECT_EQ(row.value.side, c.side) << c.line;
  }
}

// b and B, d and D are told apart by their case; every other name is read
// in any case, the longest name first ("d+b" is not d, "Zn" is not Z).
TEST(WorkingFile, NamesAreTheFormsWithTheirCase) {
  EXPECT_EQ(onlyRow("b 20 00 N").name, RowName::b);
  EXPECT_EQ(onlyRow("B 1234").name, RowName::logB);
  EXPECT_EQ(onlyRow("d -0.3").name, RowName::d);
  EXPECT_EQ(onlyRow("D 1234").name, RowName::logD);
  EXPECT_EQ(onlyRow("d+b 20 00 N").name, RowName::dPlusB);
  EXPECT_EQ(onlyRow("HC 18 13.5").name, RowName::hc);
  EXPECT_EQ(onlyRow("GHA Aries 10 00.0").name, RowName::ghaAries);
  EXPECT_EQ(onlyRow("gha 10 00.0").name, RowName::gha);
  EXPECT_EQ(onlyRow("A+B 8510").name, RowName::logAPlusB);
}

// What cannot be read is a fault on its own line, saying what was expected;
// the rows around it are still read.
TEST(WorkingFile, FaultsNameTheirLineAndWhatWasExpected) {
  const Working w = readWorking(
      "# a working\n"
      "Dec 2 21.0 N\n"
      "Ha 18 99.0\n"
      "Teacher's note\n"
      "A eighty\n"
      "Dec 2 21.0 N\n"
      "Intercept 3.2\n"
      "LHA 67\n");
  ASSERT_EQ(w.faults.size(), 5u);
  EXPECT_EQ(w.faults[0].line, 3);
  EXPECT_EQ(w.faults[1].line, 4);
  EXPECT_NE(w.faults[1].message.find("names no row"), std::string::npos);
  EXPECT_NE(w.faults[2].message.find("8255"), std::string::npos);
  EXPECT_NE(w.faults[3].message.find("twice (first on line 2)"), std::string::npos);
  EXPECT_NE(w.faults[4].message.find("T (toward) or A (away)"), std::string::npos);
  ASSERT_EQ(w.rows.size(), 2u);
  EXPECT_EQ(w.rows[1].name, RowName::lha);
  EXPECT_EQ(w.rows[1].line, 8);
}

// The example in doc/examples reads without a fault, and a blank working
// written by workingLine reads back as the rows it names.
TEST(WorkingFile, TheDocumentedExampleAndABlankWorkingRead) {
  std::ifstream in(std::string(TABRELIX_SOURCE_DIR) + "/doc/examples/working.txt");
  std::stringstream text;
  text << in.rdbuf();
  const Working example = readWorking(text.str());
  EXPECT_TRUE(example.faults.empty()) << example.faults.at(0).message;
  EXPECT_GE(example.rows.size(), 20u);

  const std::string blank = workingLine(RowName::gha, "116 37.7") + "\n" +
                            workingLine(RowName::zPrime, "") + "\n" +
                            workingLine(RowName::logAPlusB, "8510") + "\n";
  EXPECT_EQ(blank, "GHA       116 37.7\nZ'\nA+B       8510\n");
  const Working w = readWorking(blank);
  EXPECT_EQ(w.rows.size(), 2u);
  EXPECT_EQ(w.faults.size(), 1u);  // the row left blank is no value yet
}

}  // namespace
}  // namespace tabrelix::tutor

#include "tutor/marking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "guidance/worked_problems.h"
#include "tables/stand_ins.h"
#include "tables/table_one.h"

namespace tabrelix::tutor {
namespace {

using Rows = std::vector<std::pair<RowName, std::string>>;

std::string dm(double deg) {
  char text[40];
  const double units = std::round(std::fabs(deg) * 600);
  std::snprintf(text, sizeof text, "%.0f %04.1f", std::floor(units / 600),
                (units - std::floor(units / 600) * 600) / 10);
  return text;
}

// The givens of worked problem k as a working file writes them.
std::string givensOf(int k) {
  const SightInputs s = workedProblem(k);
  return "DR Lat " + dm(s.latDeg + s.latMin / 60) + " " + s.latName + "\n" + "DR Lon " +
         dm(s.lonDeg + s.lonMin / 60) + " " + s.lonName + "\n" + "Ho " +
         (s.hoSign == "-" ? "-" : "") + dm(s.hoDeg + s.hoMin / 60) + "\n" + "GHA " +
         dm(s.ghaDeg + s.ghaMin / 60) + "\n" + "Dec " + dm(s.decDeg + s.decMin / 60) + " " +
         s.decName + "\n";
}

std::string textOf(const Rows& rows) {
  std::string text;
  for (const auto& [name, value] : rows) text += workingLine(name, value) + "\n";
  return text;
}

std::string& valueOf(Rows& rows, RowName name) {
  for (auto& [n, v] : rows) {
    if (n == name) return v;
  }
  throw std::logic_error("no such row");
}

double numberOf(RowName name, const std::string& value) {
  return readWorking(workingLine(name, value)).rows.at(0).value.number;
}

char flip(char c) {
  return c == 'N' ? 'S' : c == 'S' ? 'N' : c == 'T' ? 'A' : 'T';
}

// The right working of each worked problem comes back all right: every
// row of the reduction written, none wrong, and the intercept and Zn of the
// form.
TEST(WorkingMarks, TheWorkedProblemsWorkedRightAreAllRight) {
  for (int k = 1; k <= kWorkedProblemCount; ++k) {
    const std::string givens = givensOf(k);
    const auto right = workedRows(readWorking(givens));
    ASSERT_TRUE(right) << right.reason();
    const Working w = readWorking(givens + textOf(*right));
    ASSERT_TRUE(w.faults.empty()) << k << ": " << w.faults.at(0).message;
    const auto marked = markWorking(w);
    ASSERT_TRUE(marked) << marked.reason();
    EXPECT_EQ(marked->rows.size(), 18u);
    EXPECT_EQ(marked->rulesBroken, 0) << "problem " << k;
    for (const MarkedRow& row : marked->rows)
      EXPECT_EQ(row.mark, Mark::right)
          << "problem " << k << " " << rowLabel(row.name) << " " << row.rule;
  }
  // Problem 1 as the form gives it: 0.5 NM Toward, Zn 284.4°.
  const auto one = markWorking(readWorking(givensOf(1)));
  ASSERT_TRUE(one);
  EXPECT_NEAR(one->interceptNm, 0.5, 1e-9);
  EXPECT_TRUE(one->toward);
  EXPECT_NEAR(one->zn, 284.4, 1e-9);
}

// One slip of each kind in each worked problem: that row alone is wrong,
// with that rule; the rows before it right; the rows after it, worked on
// from the slip, right or right from the student's own rows.
TEST(WorkingMarks, EachSlipIsNamedAndCarriedForward) {
  struct Slip {
    ErrorKind kind;
    RowName row;
    std::function<std::string(int, Rows&)> mutate;
  };
  const Slip slips[] = {
      {ErrorKind::quadrantName, RowName::b,
       [](int, Rows& r) {
         std::string v = valueOf(r, RowName::b);
         v.back() = flip(v.back());
         return v;
       }},
      {ErrorKind::quadrantName, RowName::zPrime,
       [](int, Rows& r) {
         std::string v = valueOf(r, RowName::zPrime);
         v.back() = flip(v.back());
         return v;
       }},
      {ErrorKind::sameContrary, RowName::dPlusB,
       [](int k, Rows& r) {
         const SightInputs s = workedProblem(k);
         const std::string bv = valueOf(r, RowName::b);
         const double bDeg = numberOf(RowName::b, bv), dec = s.decDeg + s.decMin / 60;
         const bool same = bv.back() == s.decName[0];
         const double other = same ? std::fabs(bDeg - dec) : bDeg + dec;
         const char name = same ? (dec > bDeg ? s.decName[0] : bv.back()) : bv.back();
         return dm(other) + " " + name;
       }},
      {ErrorKind::zSecondContrary, RowName::zSecond,
       [](int, Rows& r) {
         std::string v = valueOf(r, RowName::zSecond);
         v.back() = flip(v.back());
         return v;
       }},
      {ErrorKind::hcSign, RowName::hc,
       [](int, Rows& r) {
         const std::string v = valueOf(r, RowName::hc);
         return v[0] == '-' ? v.substr(1) : "-" + v;
       }},
      {ErrorKind::znRule, RowName::zn,
       [](int, Rows& r) {
         char t[20];
         std::snprintf(t, sizeof t, "%.1f", 360 - numberOf(RowName::zn, valueOf(r, RowName::zn)));
         return std::string(t);
       }},
      {ErrorKind::towardAway, RowName::intercept,
       [](int, Rows& r) {
         std::string v = valueOf(r, RowName::intercept);
         v.back() = flip(v.back());
         return v;
       }},
      {ErrorKind::lhaSign, RowName::lha,
       [](int k, Rows& r) {
         const SightInputs s = workedProblem(k);
         const double lon = numberOf(RowName::apLon, valueOf(r, RowName::apLon));
         const double g = s.ghaDeg + s.ghaMin / 60;
         return dm(std::fmod(s.lonName == "W" ? g + lon : g - lon + 360, 360));
       }},
      {ErrorKind::carrySlip, RowName::dPlusB,
       [](int, Rows& r) {
         const std::string v = valueOf(r, RowName::dPlusB);
         return dm(numberOf(RowName::dPlusB, v) + 1) + " " + v.back();
       }},
      {ErrorKind::digitsSwapped, RowName::logA,
       [](int, Rows& r) {
         std::string v = valueOf(r, RowName::logA);
         for (std::size_t i = 0; i + 1 < v.size(); ++i) {
           if (v[i] != v[i + 1]) {
             std::swap(v[i], v[i + 1]);
             break;
           }
         }
         return v;
       }},
      {ErrorKind::neighbourEntry, RowName::logA,
       [](int k, Rows& r) {
         const double lat = numberOf(RowName::apLat, valueOf(r, RowName::apLat));
         double t = numberOf(RowName::t, valueOf(r, RowName::t));
         if (t > 90) t = 180 - t;
         return std::to_string(static_cast<long>(
             std::lround(tableIQuantities(lat + 1, t, kTableIReductionStandIns).logA)));
         (void)k;
       }},
  };
  for (const Slip& slip : slips) {
    for (int k = 1; k <= kWorkedProblemCount; ++k) {
      const std::string givens = givensOf(k);
      Rows right = *workedRows(readWorking(givens));
      Rows written;
      for (const auto& row : right) {
        if (row.first == slip.row) {
          written.emplace_back(row.first, slip.mutate(k, right));
          break;
        }
        written.push_back(row);
      }
      // The student works on from the slip by the rules.
      const auto carried = workedRows(readWorking(givens + textOf(written)));
      ASSERT_TRUE(carried);
      const auto marked = markWorking(readWorking(givens + textOf(*carried)));
      ASSERT_TRUE(marked);
      const std::string where = "problem " + std::to_string(k) + ", " +
                                std::string(errorKindText(slip.kind)) + " in " +
                                std::string(rowLabel(slip.row));
      EXPECT_EQ(marked->rulesBroken, 1) << where;
      bool after = false;
      for (const MarkedRow& row : marked->rows) {
        if (row.name == slip.row) {
          EXPECT_EQ(row.mark, Mark::wrong) << where;
          EXPECT_EQ(row.kind, slip.kind) << where << ": " << row.rule;
          EXPECT_FALSE(row.rule.empty());
          after = true;
        } else if (after) {
          EXPECT_NE(row.mark, Mark::wrong)
              << where << ": " << rowLabel(row.name) << " " << row.rule;
        } else {
          EXPECT_EQ(row.mark, Mark::right) << where << ": " << rowLabel(row.name);
        }
      }
    }
  }
}

// The rule of a misnamed b is said in the navigator's words with the name
// it should have; the next row that follows from it is right from the
// student's own rows; the count and the first fault are the one slip's.
TEST(WorkingMarks, AMisnamedBIsSaidAndItsRowsFollow) {
  const std::string givens = givensOf(1);
  Rows rows = *workedRows(readWorking(givens));
  valueOf(rows, RowName::b) = "33 02.1 N";
  const auto carried = *workedRows(readWorking(givens + textOf({rows.begin(), rows.begin() + 5})));
  const auto marked = markWorking(readWorking(givens + textOf(carried)));
  ASSERT_TRUE(marked);
  ASSERT_TRUE(marked->firstFault);
  const MarkedRow& b = marked->rows[*marked->firstFault];
  EXPECT_EQ(b.name, RowName::b);
  EXPECT_EQ(b.rule,
            "b is named as the latitude when LHA is 0-90° or 270-360°, contrary when 90-270°, and "
            "Z' takes b's name; LHA 67°: b is S");
  EXPECT_EQ(marked->rows[*marked->firstFault + 4].name, RowName::dPlusB);
  EXPECT_EQ(marked->rows[*marked->firstFault + 4].mark, Mark::rightFromOwnRows);
  EXPECT_NEAR(marked->interceptNm, 0.5, 1e-9);
}

// A zero intercept is written as it is worked, without T or A (the line runs
// through the AP), and is read back and marked right.
TEST(WorkingMarks, AZeroInterceptHasNoSide) {
  std::string givens = givensOf(1);
  givens.replace(givens.find("Ho 18 16.5"), 10, "Ho 18 16.0");
  const Rows rows = *workedRows(readWorking(givens));
  Rows copy = rows;
  EXPECT_EQ(valueOf(copy, RowName::intercept), "0.0");
  const Working working = readWorking(givens + textOf(rows));
  ASSERT_TRUE(working.faults.empty()) << working.faults.at(0).message;
  const auto marked = markWorking(working);
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->rulesBroken, 0);
  EXPECT_FALSE(marked->firstFault);
}

// A working without what the reduction starts from is refused by name; an
// intercept over 30 NM and an AP far from the DR are said.
TEST(WorkingMarks, MissingGivensAndGrossSense) {
  const auto none = markWorking(readWorking("DR Lat 31 04.7 S\nHo 18 16.5\n"));
  ASSERT_FALSE(none);
  EXPECT_NE(none.reason().find("DR Lon, GHA, Dec"), std::string::npos) << none.reason();

  const auto far = markWorking(readWorking(givensOf(1) + "AP Lat 33 S\n"));
  ASSERT_TRUE(far);
  EXPECT_TRUE(std::any_of(far->notes.begin(), far->notes.end(), [](const std::string& n) {
    return n.find("within 30'") != std::string::npos;
  }));
  EXPECT_EQ(far->rows.at(0).kind, ErrorKind::apLatitude);

  std::string wild = givensOf(1);
  wild.replace(wild.find("Ho 18 16.5"), 10, "Ho 19 16.5");
  const auto gross = markWorking(readWorking(wild));
  ASSERT_TRUE(gross);
  ASSERT_EQ(gross->notes.size(), 1u);
  EXPECT_NE(gross->notes[0].find("more than 30"), std::string::npos);
}

// A full working is marked well within the time a student waits: 10 ms.
TEST(WorkingMarks, AFullWorkingIsMarkedWellUnderTenMilliseconds) {
  const std::string text = givensOf(2) + textOf(*workedRows(readWorking(givensOf(2))));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(markWorking(readWorking(text)));
  const auto each = (std::chrono::steady_clock::now() - start) / 20;
  const double ms = std::chrono::duration<double, std::milli>(each).count();
  EXPECT_LT(ms, 10.0);
}

}  // namespace
}  // namespace tabrelix::tutor

namespace tabrelix::tutor {
namespace {

// The sextant's rows from an Hs: the artificial horizon's example (Hs
// 85°16.8', IE 0.4' on the arc: IC -0.4', Ha 85°16.4', halved 42°38.2') is
// right; the index correction taken as the index error is named, and the
// rows after it follow from it; a short horizon's dip is its own.
TEST(WorkingMarks, TheSextantsRowsFromHs) {
  const std::string givens = givensOf(1) + "Hs 85 16.8\nIE 0.4 on\nHorizon artificial\n";
  const auto right =
      markWorking(readWorking(givens + "IC -0.4\nDip 0\nHa 85 16.4\nHalved 42 38.2\n"));
  ASSERT_TRUE(right) << right.reason();
  EXPECT_EQ(right->rulesBroken, 0);
  ASSERT_EQ(right->rows.size(), 4u);

  const auto slip = markWorking(readWorking(givens + "IC +0.4\nHa 85 17.2\nHalved 42 38.6\n"));
  ASSERT_TRUE(slip);
  EXPECT_EQ(slip->rulesBroken, 1);
  EXPECT_EQ(slip->rows.at(0).kind, ErrorKind::icAsIe);
  EXPECT_EQ(slip->rows.at(1).mark, Mark::rightFromOwnRows);
  EXPECT_EQ(slip->rows.at(2).mark, Mark::rightFromOwnRows);

  const auto twice = markWorking(readWorking(givens + "IC -0.4\nHa 85 17.2\n"));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->rows.at(1).kind, ErrorKind::icAsIe);

  EXPECT_FALSE(markWorking(readWorking(givens + "Eye 2.4\n")));

  const auto shore =
      markWorking(readWorking(givensOf(1) + "Hs 30 00.0\nEye 2.44\nHorizon short 1\nDip -2.7\n"));
  ASSERT_TRUE(shore);
  EXPECT_EQ(shore->rows.at(0).mark, Mark::wrong);
  EXPECT_NE(shore->rows.at(0).rule.find("-4.9"), std::string::npos) << shore->rows.at(0).rule;
}

}  // namespace
}  // namespace tabrelix::tutor

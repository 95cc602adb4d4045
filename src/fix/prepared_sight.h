#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fix/body_lookup.h"
#include "fix/running_fix.h"
#include "fix/sight_log.h"
#include "ship/altitude_corrections.h"

// A logged sight made ready for the fix: the body's figures from the almanac
// or from the navigator's own printed almanac (each checked against the
// built-in one), Hs corrected to Ho (or Ho as logged); or the sight refused,
// and why.
namespace tabrelix::fix {

// Where one of a sight's almanac figures came from.
enum class FigureSource : std::uint8_t { almanac, hand };

struct FigureSources {
  FigureSource gha = FigureSource::almanac, dec = FigureSource::almanac;
  FigureSource hp = FigureSource::almanac, sd = FigureSource::almanac;
  bool anyHand() const {
    return gha == FigureSource::hand || dec == FigureSource::hand || hp == FigureSource::hand ||
           sd == FigureSource::hand;
  }
};

// A figure written by hand that stands more than handFigureToleranceDeg from
// the built-in almanac's: most often a misread line of the printed almanac.
struct HandFigureDifference {
  std::string figure;  // "GHA", "Dec", "HP", "SD"
  double handDeg = 0;
  double almanacDeg = 0;
};

// One minute of arc: a printed almanac gives its figures to 0.1', so a hand
// figure further than this from the built-in one is no rounding.
inline constexpr double handFigureToleranceDeg = 1.0 / 60.0;

// What a sight whose row gave figures by hand carries besides: the built-in
// almanac's figures it was checked against, and where they differ.
struct HandCheck {
  BodyFigures almanacFigures;
  std::vector<HandFigureDifference> handDifferences;  // beyond handFigureToleranceDeg
};

// (A field added here is a field fix/sight_list.cpp keeps and gives back.)
struct PreparedSight {
  LoggedSight logged;
  BodyFigures figures;  // the figures used: hand ones where the row gave them
  FigureSources sources;
  bool almanacGave = false;            // the built-in almanac had figures at the sight's time
  OutOfLine<HandCheck> check;          // held when the figures used are not all the almanac's
  ship::CorrectionValues corrections;  // with Ho logged, none: hoDeg alone
  // The built-in almanac's figures at the sight's time, when it had them
  // (a sight with no time, or beyond the almanac, is checked against
  // nothing): the figures used, unless the row gave some by hand.
  const BodyFigures* almanacFigures() const {
    if (!almanacGave) return nullptr;
    return check.held() ? &check->almanacFigures : &figures;
  }
  const std::vector<HandFigureDifference>& handDifferences() const {
    return check->handDifferences;
  }
  // What the fix takes of it: the time, Ho, the body's GHA and declination,
  // and the AP the navigator chose.
  SightForFix forFix() const {
    SightForFix f{logged.timeSec, corrections.hoDeg, figures.ghaDeg, figures.decDeg};
    if (logged.apLatDeg() && logged.apLonDeg())
      f.chosenAp = ship::GeoPoint{*logged.apLatDeg(), *logged.apLonDeg()};
    return f;
  }
};

// A sight left out of the fix, and why.
struct RefusedSight {
  int line = 0;
  std::string body;
  std::string column;  // the cell at fault: "body", "limb" or "hs"
  std::string reason;  // what is wrong, what would be needed
  LoggedSight logged;  // the sight as logged
};

// The corrections of a sight as it is prepared: Hs corrected to Ho for the
// body's figures (the hand ones where the row gave them), or, with Ho
// logged, that Ho alone. The one rule, for the preparation and for a sight
// given back from a list that holds only what it was prepared from.
ship::CorrectionValues preparedCorrections(const LoggedSight& logged, const BodyFigures& figures);

}  // namespace tabrelix::fix

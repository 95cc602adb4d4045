#pragma once

// What the drill's tests start from: a sheet made from its seed with the
// built-in almanac, and its key with the right working as check works it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/drill/drill_sheet.h"
#include "cli/sight_figures.h"
#include "drill/practice_sights.h"
#include "plan/built_in_almanac.h"

namespace tabrelix::cli::drill::testing {

// The drill of a seed, with `bodies` sights.
inline tabrelix::drill::Drill drillOf(std::uint64_t seed, int bodies = 3) {
  tabrelix::drill::DrillRequest r;
  r.seed = seed;
  r.bodies = bodies;
  const auto made = tabrelix::drill::makeDrill(tabrelix::plan::testing::theAlmanac(), r);
  EXPECT_TRUE(made) << made.reason();
  return *made;
}

// The key of a drill, its right working from the almanac as check works it.
inline std::string keyOf(const tabrelix::drill::Drill& d) {
  static const tabrelix::tutor::AlmanacLookup lookup =
      cli::sightFigures(tabrelix::plan::testing::theAlmanac());
  return keyText(d, lookup);
}

}  // namespace tabrelix::cli::drill::testing

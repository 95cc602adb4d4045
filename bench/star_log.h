#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "cells/log_values.h"
#include "cli/fix/synthetic_sights.h"
#include "fix/almanac_lookup.h"

// The benchmarks' sight logs: a night's work of star sights from a ship on
// a steady course (eight stars in turn, four sights a second), made
// backwards from a known track by the tests' synthetic sights.
namespace tabrelix::bench {

inline const almanac::Almanac& benchFixAlmanac() {
  static const almanac::Almanac a = [] {
    auto opened = almanac::Almanac::open();
    if (!opened) {
      std::fprintf(stderr, "%s\n", opened.reason().c_str());
      std::exit(1);
    }
    return *opened;
  }();
  return a;
}

// The log of `count` sights from 2026-06-22 03:00 UTC on, as text.
inline std::string starSightLog(int count) {
  static const char* stars[] = {"Vega",     "Spica",    "Regulus", "Kochab",
                                "Arcturus", "Alphecca", "Dubhe",   "Denebola"};
  const auto start = *cells::readUtcTime("2026-06-22 03:00");
  std::vector<std::string> times;
  std::vector<cli::fix::testing::PlannedSight> sights;
  times.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) times.push_back(almanac::formatUtcText(start + 0.25 * i));
  for (int i = 0; i < count; ++i)
    sights.push_back({stars[i % 8], times[static_cast<std::size_t>(i)].c_str()});
  const ship::Track truth{{36.3, -140.2}, start, 245, 12, {}};
  return cli::fix::testing::syntheticLog(truth, {8, -6}, sights,
                                         tabrelix::fix::almanacLookup(benchFixAlmanac(), 0));
}

// A log of `count` sights for measuring the fix at volume: the night of
// 10,000 sights above logged over and over (the same times again, so that
// every line stays within the fix's day), cut at `count`.
inline std::string repeatedStarSightLog(std::size_t count) {
  static const std::string night = starSightLog(10000);
  const std::size_t header = night.find("\nbody,") + 1;
  const std::size_t rows = night.find('\n', header) + 1;
  std::string text = night.substr(0, rows);
  std::size_t left = count;
  while (left > 0) {
    std::size_t end = rows;
    for (std::size_t i = 0; i < left && end < night.size(); ++i) end = night.find('\n', end) + 1;
    text.append(night, rows, end - rows);
    left -= std::min<std::size_t>(left, 10000);
  }
  return text;
}

}  // namespace tabrelix::bench

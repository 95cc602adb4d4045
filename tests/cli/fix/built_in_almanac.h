#pragma once

#include <stdexcept>

#include "almanac/almanac.h"

// The built-in almanac, opened once for a test program (one per process).
namespace tabrelix::cli::fix::testing {

inline const almanac::Almanac& theAlmanac() {
  static const almanac::Almanac a = [] {
    auto opened = almanac::Almanac::open();
    if (!opened) throw std::runtime_error(opened.reason());
    return *opened;
  }();
  return a;
}

}  // namespace tabrelix::cli::fix::testing

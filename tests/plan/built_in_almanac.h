#pragma once

#include <stdexcept>

#include "almanac/almanac.h"

// The built-in almanac, opened once for the test program (one per process).
namespace tabrelix::plan::testing {

inline const almanac::Almanac& theAlmanac() {
  static const almanac::Almanac a = [] {
    auto opened = almanac::Almanac::open();
    if (!opened) throw std::runtime_error(opened.reason());
    return *opened;
  }();
  return a;
}

}  // namespace tabrelix::plan::testing

#pragma once

#include "almanac/almanac.h"
#include "fix/body_lookup.h"

// The bodies of a sight log looked up in the built-in almanac.
namespace tabrelix::fix {

// A lookup over `almanac` (which must outlive it), with the navigator's
// UT1 - UTC in seconds.
BodyLookup almanacLookup(const almanac::Almanac& almanac, double dut1Sec);

}  // namespace tabrelix::fix

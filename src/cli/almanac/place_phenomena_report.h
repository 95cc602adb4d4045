#pragma once

#include <string>

#include "almanac/place_phenomena.h"
#include "cli/output_format.h"

// Rising, setting and twilight at one place for a person (UTC and zone time
// side by side) or in full (CSV and JSON, one record per phenomenon).
namespace tabrelix::cli::almanac {

// Renders `place` in `format`; `zoneGiven` says whether --zone gave the zone
// (else it is the longitude's nautical zone).
std::string placePhenomenaReport(const tabrelix::almanac::PlacePhenomena& place,
                                 OutputFormat format, bool zoneGiven);

}  // namespace tabrelix::cli::almanac

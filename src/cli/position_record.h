#pragma once

#include "cli/output_record.h"
#include "ship/dead_reckoning.h"

// A position in an output record, as every companion writes one.
namespace tabrelix::cli {

// A position as the group {latDeg, lonDeg}; with no point (nullptr), a group
// whose fields are nothing (null in JSON, empty cells in CSV).
OutputRecord positionRecord(const tabrelix::ship::GeoPoint* p);
OutputRecord positionRecord(const tabrelix::ship::GeoPoint& p);

}  // namespace tabrelix::cli

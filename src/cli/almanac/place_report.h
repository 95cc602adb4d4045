#pragma once

#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "cli/output_format.h"

// The bodies at one instant, as text for a person or every figure in full.
namespace tabrelix::cli::almanac {

// Renders `places` at `at` in `format`: text as the almanac prints it (to
// 0.1'), csv and json with every figure in full and units in the names.
std::string placeReport(const tabrelix::almanac::Instant& at, double ghaAriesDeg,
                        const std::vector<tabrelix::almanac::BodyPlace>& places,
                        OutputFormat format);

// Every body's name, one a line (text), or as csv / json with its kind.
std::string bodyListReport(OutputFormat format);

// The name of a body's kind: "aries", "sun", "moon", "planet", "star".
std::string_view bodyKindName(tabrelix::almanac::BodyKind kind);

}  // namespace tabrelix::cli::almanac

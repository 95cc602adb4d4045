#pragma once

#include <string>

#include "cli/noon/noon_request.h"
#include "cli/output_format.h"
#include "daysights/local_noon.h"

// Local apparent noon as the navigator reads it: a short text, or one
// record written as CSV and JSON.
namespace tabrelix::cli::noon {

// The zone description used: --zone, or the one of the DR's longitude at noon.
double zoneDescriptionUsed(const NoonRequest& request, const daysights::LocalNoon& noon);

// The report of `noon` for `request` in its format.
std::string noonReport(const NoonRequest& request, const daysights::LocalNoon& noon);

}  // namespace tabrelix::cli::noon

#pragma once

#include <optional>
#include <string>

#include "cli/compass/compass_request.h"
#include "daysights/compass_check.h"
#include "daysights/compass_swing.h"

// The compass checks as the officer of the watch reads them: short texts,
// or records written as CSV and JSON.
namespace tabrelix::cli::compass {

// One bearing checked.
std::string observationReport(const CompassRequest& request, const daysights::BodyAzimuth& azimuth);

// The amplitude at both moments, and the error of a bearing taken at the
// moment --moment names.
std::string amplitudeReport(const CompassRequest& request, const daysights::Amplitude& amplitude);

// Why a bearing given cannot be set against the amplitude: the moment it
// was taken at does not come that day. Empty when it can, or none was given.
std::optional<std::string> amplitudeBearingFault(const CompassRequest& request,
                                                 const daysights::Amplitude& amplitude);

// A swing: each observation, and the card or why none.
std::string swingReport(const CompassRequest& request, const daysights::CompassSwing& swing);

// An error or a deviation as the card names it: "2.5° E", "0.0°".
std::string eastWest(double deg);

}  // namespace tabrelix::cli::compass

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "nmea/gpsd_report.h"

// `tabrelix fix --dr-from gpsd[:HOST:PORT]`: the DR, its time, course and
// speed taken from gpsd's first TPV fit for it.
namespace tabrelix::cli::fix {

struct GpsdAddress {
  std::string host = "localhost";
  std::uint16_t port = 2947;  // gpsd's own
};

// "gpsd" (localhost:2947) or "gpsd:HOST:PORT" (an IPv6 host in brackets);
// the fault in the words of a bad option value otherwise.
Result<GpsdAddress> readGpsdAddress(std::string_view text);

// How long gpsd is given to report a position fit for a DR.
inline constexpr double gpsdWaitSec = 10;

// Asks gpsd at `address` for its reports (?WATCH, JSON) and takes the DR of
// the first TPV drOfTpv accepts; the TPVs it refuses are passed over. The
// fault, in the user's words, when gpsd cannot be reached, ends, or gives
// none within gpsdWaitSec (the last refusal then said). Ctrl-C meanwhile
// throws Interrupted.
Result<tabrelix::nmea::GpsdDr> readDrFromGpsd(const GpsdAddress& address);

}  // namespace tabrelix::cli::fix

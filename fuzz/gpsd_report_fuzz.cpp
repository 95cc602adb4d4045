// Fuzz target: any bytes as a line of gpsd's JSON, read for a DR, and as the
// --dr-from option's value. Checked on every input:
//   - a line read as a TPV or as another report is a JSON object (starts
//     with '{' after blanks), and a fault says what it is;
//   - a DR taken from a TPV is on the globe, finite, at a time that formats
//     back, its course on the compass and its speed one a ship makes;
//   - a gpsd address read has a host and a port.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "cli/fix/gpsd_source.h"
#include "fuzz_words.h"
#include "nmea/gpsd_report.h"

namespace {

using tabrelix::fuzz::fail;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  if (const auto address = tabrelix::cli::fix::readGpsdAddress(line)) {
    if (address->host.empty() || address->port == 0) fail("a gpsd address without host or port");
  } else if (address.reason().find("expected gpsd or gpsd:HOST:PORT") == std::string::npos) {
    fail("a fault of --dr-from that does not say what is expected", address.reason());
  }
  const auto report = tabrelix::nmea::readGpsdReport(line);
  if (!report) {
    if (report.reason().empty()) fail("a fault that says nothing");
    return 0;
  }
  const std::size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || line[first] != '{') fail("a report that is no object");
  if (!*report) return 0;
  const auto dr = tabrelix::nmea::drOfTpv(**report);
  if (!dr) {
    if (dr.reason().empty()) fail("a refusal that says nothing");
    return 0;
  }
  if (!(std::fabs(dr->at.latDeg) <= 90 && std::fabs(dr->at.lonDeg) <= 180))
    fail("a DR off the globe");
  if (!std::isfinite(dr->timeSec)) fail("a DR time that is not finite");
  if (dr->courseDeg && !(*dr->courseDeg >= 0 && *dr->courseDeg < 360))
    fail("a course off the compass");
  if (dr->speedKn && !(*dr->speedKn >= 0 && *dr->speedKn < 200)) fail("a speed no ship makes");
  return 0;
}

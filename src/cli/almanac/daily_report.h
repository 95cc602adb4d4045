#pragma once

#include <string>

#include "almanac/daily_page.h"
#include "cli/output_format.h"

// The daily page for a person (tables that fit 80 columns) or in full.
namespace tabrelix::cli::almanac {

// Renders `page` in `format`; `dut1Given` says whether UT1 − UTC was given.
std::string dailyReport(const tabrelix::almanac::DailyPage& page, OutputFormat format,
                        bool dut1Given);

// A time of the day as the almanac prints it, "06:42"; "--:--" when the
// event is not on this day, "above" / "below" when the body stays on one
// side all day, and "////" for twilight that lasts all night.
std::string eventText(const tabrelix::almanac::DayEvent& event, bool twilight);

}  // namespace tabrelix::cli::almanac

#pragma once

#include <span>
#include <string>

#include "almanac/daily_page.h"
#include "cli/output_format.h"

// The daily page for a person (tables that fit 80 columns) or in full: the
// almanac's --day and the voyage book's data.
namespace tabrelix::cli {

// Renders `page` in `format`; `dut1Given` says whether UT1 − UTC was given.
std::string dailyReport(const tabrelix::almanac::DailyPage& page, OutputFormat format,
                        bool dut1Given);

// The pages of several days: text one after another, a blank line between;
// CSV one table of them all; JSON {"days": [one object a page]}.
std::string dailyReports(std::span<const tabrelix::almanac::DailyPage> pages, OutputFormat format,
                         bool dut1Given);

// A time of the day as the almanac prints it, "06:42"; "--:--" when the
// event is not on this day, "above" / "below" when the body stays on one
// side all day, and "////" for twilight that lasts all night.
std::string eventText(const tabrelix::almanac::DayEvent& event, bool twilight);

// The equation of time as minutes and seconds with its sign, "+03:41",
// "-14:12" (apparent less mean solar time).
std::string equationOfTimeText(double minutes);

// The Moon's age in whole days, as the almanac prints it: "7".
std::string moonAgeText(double days);

// The Moon's phase at 12h: "47% lit, waxing"; "0% lit", "100% lit" at new and full.
std::string moonPhaseText(const tabrelix::almanac::DailyPage& page);

}  // namespace tabrelix::cli

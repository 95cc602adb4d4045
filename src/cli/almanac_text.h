#pragma once

#include <string>

#include "almanac/time.h"

// Figures as the printed almanac shows them: signed small corrections (UTF-8
// text; its angles are core/angle_text.h's, its columns cli/report_text.h's),
// and the notes on the time scales an almanac's figures stand on.
namespace tabrelix::cli {

// d as the printed almanac means it: the hourly change `dArcmin` of a
// declination `decDeg` (both north positive) as a change of the declination
// as named, + when it grows away from the equator.
double dAsNamed(double decDeg, double dArcmin);

// A small figure in minutes to 0.1' with its sign: "+1.5", "-0.3", "0.0".
std::string signedTenthsText(double arcmin);

// A positive figure in minutes to 0.1': "16.3".
std::string tenthsText(double arcmin);

// What the output says about UT1 and TT, e.g. "UT1 taken as UTC" and
// "TT = UTC + 69.184 s (leap-second table)".
std::string ut1Note(const tabrelix::almanac::Instant& at, bool dut1Given);
std::string ttNote(const tabrelix::almanac::Instant& at);

}  // namespace tabrelix::cli

#pragma once

#include <string>
#include <vector>

#include "almanac/daily_page.h"

// One sight worked from the voyage book's own pages, as its "working a
// sight" page prints it: the Sun's lower limb on the passage's first
// morning, every figure taken as the pages print it (the hour's GHA and Dec
// and the Sun's v and d from the daily page, the increment and the v and d
// corrections from the minute's page, dip and the Sun's correction from the
// altitude corrections), then the H.O. 208 work form of the same reduction
// the console and `tabrelix fix --forms` print.
namespace tabrelix::cli::book {

std::vector<std::string> workedSightLines(const tabrelix::almanac::DailyPage& day);

}  // namespace tabrelix::cli::book

#pragma once

#include <string>

#include "almanac/daily_page.h"
#include "cli/book/book_pages.h"

// One day of the almanac as the two facing pages of the voyage book, in the
// printed almanac's order: on the left Aries, the four planets and the stars;
// on the right the Sun and the Moon hour by hour, their semi-diameters, the
// equation of time, the meridian passages, the Moon's age and phase, and
// twilight, sunrise, sunset, moonrise and moonset at the almanac's latitudes.
// Every figure is the daily page's (almanac/daily_page), rounded as the
// almanac prints it: angles to 0.1', v, d and HP to 0.1', times to the minute.
namespace tabrelix::cli::book {

// The pages' type is fitted over the daily pages alone (their own size group).
inline constexpr int kDailyPageSizes = 1;

// The day as the running head names it: "2026 June 21 (Sunday)".
std::string dayTitle(const tabrelix::almanac::UtcDateTime& date);

// The left page: Aries and the planets (GHA, Dec; v, d and HP below), the
// stars' SHA and Dec at 12h, and the planets' meridian passages.
BookPage planetsAndStarsPage(const tabrelix::almanac::DailyPage& page);

// The right page: the Sun and the Moon hour by hour (the Moon with v, d
// and HP), SD, v and d, the equation of time, the passages, the Moon's age
// and phase, then the times of twilight and rising and setting by latitude.
BookPage sunAndMoonPage(const tabrelix::almanac::DailyPage& page);

}  // namespace tabrelix::cli::book

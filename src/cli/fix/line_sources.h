#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fix/log_fix.h"
#include "fix/running_fix.h"
#include "fix/sight_log.h"
#include "fix/sight_preparation.h"

// Where each line's figures came from, in words for the summary and the
// records: its time (UTC, zone time, a watch), its almanac figures (the
// built-in almanac or the navigator's own, by hand) and its AP (the DR, the
// fix, the log).
namespace tabrelix::cli::fix {

// "utc", "zone time", "watch", "none": the clock of a time, in the summary's words.
const char* timeSourceName(tabrelix::fix::TimeKind kind);
// The same as the records' word: "utc", "zoneTime", "watch", "none".
const char* timeSourceWord(tabrelix::fix::TimeKind kind);

// A zone description as the navigator writes it: "+5", "-10", "-5:30", "0".
std::string zoneText(double zoneHours);

// A watch error: "4m04s fast", "12s slow", "0".
std::string watchErrorText(double watchErrorSec);

// The time as logged turned into UTC, for the work: "ZT 2026-06-21 23:50:10
// + ZD +5 = 2026-06-22 04:50:10 UTC, the next day at Greenwich"; for UTC as
// logged, the UTC alone.
std::string timeWorkText(const tabrelix::fix::LoggedSight& sight);

// "almanac" or "hand".
const char* figureSourceName(tabrelix::fix::FigureSource source);

// The almanac figures' sources in words: "built-in almanac", "hand (GHA,
// Dec, HP, SD)", "hand (HP), built-in almanac (GHA, Dec, SD)".
std::string figuresFromText(const tabrelix::fix::PreparedSight& sight);

// "dr", "fix", "log".
const char* apSourceName(tabrelix::fix::ApSource source);

// The AP's source in words: "the DR", "the fix", "the log".
std::string apFromText(tabrelix::fix::ApSource source);

// The warning of a hand figure far from the built-in almanac's: the line,
// both figures and their difference.
std::string handDifferenceText(const tabrelix::fix::PreparedSight& sight,
                               const tabrelix::fix::HandFigureDifference& difference);

// Every such warning of a run, in log order: each line's, and each of the
// sights of a run of sights.
std::vector<std::string> handFigureWarnings(const tabrelix::fix::LogFix& run);
// The same, each handed to `visit` as it is made (a log of a million
// sights by hand is not held as a million warnings).
void forEachHandFigureWarning(const tabrelix::fix::LogFix& run,
                              const std::function<void(const std::string&)>& visit);

}  // namespace tabrelix::cli::fix

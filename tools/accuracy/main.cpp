// tabrelix-accuracy: how far the table method's Hc and Zn lie from the exact
// values, over every whole-degree triangle.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "accuracy/options.h"
#include "accuracy/report.h"
#include "accuracy/report_format.h"
#include "accuracy/sweep.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tabrelix::accuracy;

// Shows the slices done on one line of a terminal once a second has passed.
class ProgressLine {
 public:
  // Descriptor 2 is standard error, where update() draws. If it goes to a file or a pipe, shown_
  // is false and update() returns at once, so no carriage returns land in a log.
  explicit ProgressLine(Clock::time_point start) : start_(start), shown_(isatty(2) == 1) {}

  void update(int done, int total) {
    if (!shown_ || Clock::now() - start_ < std::chrono::seconds(1)) return;
    // The carriage return redraws the same line. The count only grows from call to call, so each
    // text fully covers the one before it.
    std::fprintf(stderr, "\rtabrelix-accuracy: %d of %d slices (%d%%)", done, total,
                 100 * done / total);
    std::fflush(stderr);
    drawn_ = true;
  }
  // Clears the line, if it was drawn.
  void finish() {
    // Sixty blanks are enough for the longest line of a default run, which ends "180 of 180 slices
    // (100%)" and takes 43 columns.
    if (drawn_) std::fprintf(stderr, "\r%60s\r", "");
  }

 private:
  Clock::time_point start_;
  bool shown_;
  bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const tabrelix::Result<ToolOptions> parsed =
      parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::fprintf(stderr, "tabrelix-accuracy: %s\n%s", parsed.reason().c_str(), usageText().c_str());
    return 2;
  }
  const ToolOptions& options = *parsed;
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  Grid grid;
  grid.threads = options.threads;
  const Clock::time_point start = Clock::now();
  ProgressLine progress(start);
  // Worker threads make this call too, but runSweep holds a mutex around it, so ProgressLine needs
  // no lock of its own.
  const SweepResult sweep =
      runSweep(grid, [&progress](int done, int total) { progress.update(done, total); });
  // Read before the report is built, so the rate printed below covers the sweep alone.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  progress.finish();

  const AccuracyReport report = buildReport(sweep);
  const std::string text =
      options.format == ReportFormat::csv ? formatCsv(report) : formatText(report);
  std::fputs(text.c_str(), stdout);

  // Each setting reduces the whole grid: by default 4,892,400 triangles, so 9,784,800 reductions.
  const long reductions = sweep.settings[0].grid + sweep.settings[1].grid;
  const unsigned threads =
      options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
  // The floor of 1e-9 seconds keeps the division defined if the clock shows no time passed.
  std::fprintf(stderr,
               "tabrelix-accuracy: %s reductions (%s triangles, two settings) in %.2f s on %u "
               "thread%s: %s reductions per second\n",
               grouped(reductions).c_str(), grouped(sweep.settings[0].grid).c_str(), seconds,
               threads, threads == 1 ? "" : "s",
               grouped(static_cast<long>(static_cast<double>(reductions) / std::max(seconds, 1e-9)))
                   .c_str());
  return 0;
}

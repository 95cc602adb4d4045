// The book companion: the pages composed from the table engine's text (or
// the Polaris tables of a year from the almanac), drawn into the PDF as the
// runner writes it, whole or not at all.
#include "cli/book/book_command.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/book/accuracy_statement.h"
#include "cli/book/book_layout.h"
#include "cli/book/book_pages.h"
#include "cli/book/book_request.h"
#include "cli/book/polaris_pages.h"
#include "cli/book/polaris_records.h"
#include "cli/book/progress_bar.h"
#include "cli/book/voyage_book.h"
#include "cli/book/worked_sight.h"
#include "cli/companion_runner.h"
#include "cli/daily_report.h"
#include "cli/time_of_making.h"
#include "cli/version.h"
#include "daysights/polaris_sight.h"
#include "draw/render.h"
#include "guidance/rules_text.h"
#include "terminal/signals.h"

namespace tabrelix::cli::book {

namespace {

constexpr std::string_view kCommand = "tabrelix book";

// The text split into its lines (a last line end ends the last line).
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

// The whole book for the request, as a drawing.
draw::Drawing bookDrawing(const BookRequest& request) {
  BookMatter matter;
  matter.version = versionText();
  const auto rules = rulesText();
  matter.rules.assign(rules.begin(), rules.end());
  matter.accuracy = splitLines(accuracyStatement());
  std::vector<std::string_view> all = matter.rules;
  all.insert(all.end(), matter.accuracy.begin(), matter.accuracy.end());
  const TextPlan text = planText(request.paper, widestLine(all));
  matter.textLinesPerPage = text.linesPerPage;
  return drawBook(composeBook(request.style, matter), request.paper, text);
}

// The Polaris tables of the request's year as a drawing, in the book's
// type and frame.
draw::Drawing polarisDrawing(const BookRequest& request, const daysights::PolarisTables& tables) {
  const Book book = composePolarisBook(tables, versionText());
  return drawBook(book, request.paper, planText(request.paper, 1));
}

// Renders the drawing as PDF to the sink, with the progress bar on a
// terminal. Ctrl-C, SIGTERM or SIGHUP stop it after the page being drawn:
// Interrupted goes on up, the temporary file goes with the output file, and
// the run ends by the signal.
void writeDrawing(const draw::Drawing& drawing, const OutputSink& sink) {
  ProgressBar progress(stderr, isatty(STDERR_FILENO) == 1);
  draw::RenderOptions options;
  options.onPage = [&](std::size_t done, std::size_t total) {
    progress.update(done, total);
    throwIfSignalled();
  };
  try {
    draw::render(
        drawing, draw::Format::pdf,
        [&](std::string_view bytes) {
          sink(bytes);
          return true;
        },
        options);
  } catch (...) {  // a drawing's fault, a file that cannot be written, a signal
    progress.finish();
    throw;
  }
  progress.finish();
}

// The outcome of a book: its PDF at `path`, drawn page by page as it is written.
CommandOutcome bookFile(const std::string& path, draw::Drawing drawing) {
  const auto shared = std::make_shared<const draw::Drawing>(std::move(drawing));
  CommandOutcome outcome;
  outcome.files.push_back(
      {path, {}, [shared](const OutputSink& sink) { writeDrawing(*shared, sink); }});
  return outcome;
}

// The Polaris tables of the request's year, on standard output or as a book.
CommandOutcome polarisWork(const BookRequest& request, const tabrelix::almanac::Almanac& almanac,
                           const std::string& created) {
  const auto year = daysights::polarisYear(almanac, 0.0, *request.polarisYear);
  if (!year) return failedOutcome(kCommand, year.reason());
  const daysights::PolarisTables polaris = daysights::polarisTables(*year);
  if (!request.onStandardOutput) {
    draw::Drawing drawing = polarisDrawing(request, polaris);
    drawing.info.created = created;
    return bookFile(request.outputPath, std::move(drawing));
  }
  CommandOutcome outcome;
  outcome.outIsText = *request.onStandardOutput == OutputFormat::text;
  outcome.out = outcome.outIsText ? polarisTablesText(polaris)
                                  : polarisTablesRecords(polaris, *request.onStandardOutput);
  return outcome;
}

// The daily pages of the voyage's days, in order.
Result<std::vector<tabrelix::almanac::DailyPage>> voyageDays(
    const BookRequest::Voyage& voyage, const tabrelix::almanac::Almanac& almanac) {
  std::vector<tabrelix::almanac::DailyPage> days;
  days.reserve(static_cast<std::size_t>(voyage.days));
  for (int d = 0; d < voyage.days; ++d) {
    auto page = tabrelix::almanac::dailyPage(almanac, tabrelix::almanac::addDays(voyage.from, d),
                                             0.0, tabrelix::almanac::almanacLatitudesDeg());
    if (!page) return Failure{page.reason()};
    days.push_back(std::move(*page));
  }
  return days;
}

// The voyage book as a drawing.
draw::Drawing voyageDrawing(const BookRequest& request,
                            std::vector<tabrelix::almanac::DailyPage> days,
                            std::vector<daysights::PolarisTables> polaris) {
  VoyageMatter matter;
  matter.version = versionText();
  matter.ephemeris = "the ephemeris files in " + request.ephemerisPath;
  matter.workedSight = workedSightLines(days.front());
  matter.days = std::move(days);
  matter.polaris = std::move(polaris);
  matter.style = request.style;
  matter.paper = request.paper;
  const TextPlan text = planText(request.paper, 90);
  matter.textLinesPerPage = text.linesPerPage;
  return drawBook(composeVoyageBook(matter), request.paper, text);
}

// The voyage: its book, or its daily pages on standard output.
CommandOutcome voyageWork(const BookRequest& request, const tabrelix::almanac::Almanac& almanac,
                          const std::string& created) {
  auto days = voyageDays(*request.voyage, almanac);
  if (!days) return failedOutcome(kCommand, days.reason());
  if (!request.onStandardOutput) {
    std::vector<daysights::PolarisTables> polaris;
    for (int y = request.voyage->from.year; y <= request.voyage->to.year; ++y) {
      if (y < daysights::kPolarisTablesFirstYear || y > daysights::kPolarisTablesLastYear) continue;
      const auto year = daysights::polarisYear(almanac, 0.0, y);
      if (!year) return failedOutcome(kCommand, year.reason());
      polaris.push_back(daysights::polarisTables(*year));
    }
    draw::Drawing drawing = voyageDrawing(request, std::move(*days), std::move(polaris));
    drawing.info.created = created;
    return bookFile(request.outputPath, std::move(drawing));
  }
  CommandOutcome outcome;
  outcome.outIsText = *request.onStandardOutput == OutputFormat::text;
  outcome.out = dailyReports(*days, *request.onStandardOutput, false);
  return outcome;
}

// What a run needs: the almanac for the Polaris tables alone, the PDF's file.
RunNeeds bookNeeds(const BookRequest& request) {
  RunNeeds needs;
  needs.standard = request.standard;
  if (request.polarisYear || request.voyage)
    needs.ephemeris = EphemerisFolder{request.ephemerisPath, request.ephemerisGiven};
  if (!request.onStandardOutput) needs.outputs.push_back({"", request.outputPath});
  needs.stamped = !request.onStandardOutput;
  return needs;
}

CommandOutcome bookWork(const BookRequest& request, CompanionInputs& inputs) {
  if (request.voyage) return voyageWork(request, *inputs.almanac, isoTimeOf(inputs.madeAt));
  if (request.polarisYear) return polarisWork(request, *inputs.almanac, isoTimeOf(inputs.madeAt));
  draw::Drawing drawing = bookDrawing(request);
  drawing.info.created = isoTimeOf(inputs.madeAt);
  return bookFile(request.outputPath, std::move(drawing));
}

constexpr Companion<BookRequest> bookCompanion{
    .command = kCommand,
    .read = readBookRequest,
    .help = bookHelpText,
    .needs = bookNeeds,
    .work = bookWork,
};

}  // namespace

int runBook(std::span<const std::string_view> arguments) {
  return runCompanion(bookCompanion, arguments);
}

}  // namespace tabrelix::cli::book

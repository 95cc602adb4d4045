// The book companion: read the command line, compose the pages from the
// table engine's text (or the Polaris tables of a year from the almanac),
// draw them, and put the PDF in place whole or not at all.
#include "cli/book/book_command.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/book/accuracy_statement.h"
#include "cli/book/book_layout.h"
#include "cli/book/book_pages.h"
#include "cli/book/book_request.h"
#include "cli/book/polaris_pages.h"
#include "cli/book/polaris_records.h"
#include "cli/book/progress_bar.h"
#include "cli/companion.h"
#include "cli/output_file.h"
#include "cli/version.h"
#include "core/checked_write.h"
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

// Draws the drawing into the output file and puts it in place; the status.
// Ctrl-C, SIGTERM or SIGHUP stop it after the page being drawn: Interrupted
// goes on up, the temporary file goes with the output file, and the run
// ends by the signal.
int writeDrawing(const draw::Drawing& drawing, AtomicOutputFile& out) {
  ProgressBar progress(stderr, isatty(STDERR_FILENO) == 1);
  draw::RenderOptions options;
  options.onPage = [&](std::size_t done, std::size_t total) {
    progress.update(done, total);
    throwIfSignalled();
  };
  try {
    draw::render(
        drawing, draw::Format::pdf, [&](std::string_view bytes) { return out.write(bytes); },
        options);
  } catch (const draw::DrawError& error) {
    progress.finish();
    return reportFailure(kCommand, out.ok() ? std::string(error.what()) : out.fault());
  } catch (...) {  // a signal, or out of memory: no book, and no temporary
    progress.finish();
    throw;
  }
  progress.finish();
  if (!out.commit()) return reportFailure(kCommand, out.fault());
  return 0;
}

}  // namespace

int runBook(std::span<const std::string_view> arguments) {
  return runGuarded(kCommand, [&] {
    const Result<BookRequest> parsed = readBookRequest(arguments);
    if (!parsed) return reportUsageFault(kCommand, parsed.reason());
    const BookRequest& request = *parsed;
    if (request.standard) return answerStandardAction(*request.standard, kCommand, bookHelpText());
    std::optional<daysights::PolarisTables> polaris;
    if (request.polarisYear) {
      // A folder given on the command line wins over SE_EPHE_PATH.
      if (request.ephemerisGiven) ::unsetenv("SE_EPHE_PATH");
      const auto opened = almanac::Almanac::open(request.ephemerisPath);
      if (!opened) return reportFailure(kCommand, opened.reason());
      const auto year = daysights::polarisYear(*opened, 0.0, *request.polarisYear);
      if (!year) return reportFailure(kCommand, year.reason());
      polaris = daysights::polarisTables(*year);
      if (request.onStandardOutput) {
        CommandOutcome outcome;
        outcome.outIsText = *request.onStandardOutput == OutputFormat::text;
        outcome.out = outcome.outIsText ? polarisTablesText(*polaris)
                                        : polarisTablesRecords(*polaris, *request.onStandardOutput);
        return writeOutcomeTexts(outcome, kCommand);
      }
    }
    installExitSignalHandlers();  // before the temporary file exists, so none is left behind
    AtomicOutputFile out(request.outputPath);
    // A file that cannot be opened is an operating failure, as in every companion.
    if (!out.ok()) return reportFailure(kCommand, out.fault());
    return writeDrawing(polaris ? polarisDrawing(request, *polaris) : bookDrawing(request), out);
  });
}

}  // namespace tabrelix::cli::book

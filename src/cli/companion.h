#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/help_text.h"
#include "cli/output_sink.h"

// What every companion shares: its work returned as texts and files so that
// a test can run it without any, one way to report a bad argument or a
// failure, its help in one layout (cli/help_text.h), and one guard round the
// whole run that turns whatever escapes it into an exit status or an ending
// by a signal. The run itself is cli/companion_runner.h's.
namespace tabrelix::cli {

// A file to be written whole (atomically) once all the work has succeeded.
struct OutputFileContents {
  std::string path;
  std::string bytes;
  // When set, the bytes are made as the file is written, piece by piece (a
  // book drawn a page at a time, with its progress), and `bytes` is empty;
  // it looks for an exit signal itself (throwIfSignalled) where it may stop.
  std::function<void(const OutputSink& sink)> writeBytes{};
};

// What a companion's work produced: the exit status, standard output and
// standard error, and the files to write. Nothing is written by the work.
struct CommandOutcome {
  int status = 0;
  std::string out;
  std::string err;
  std::vector<OutputFileContents> files;
  bool outIsText = false;  // `out` is text for a person (not CSV, JSON or GPX)
  // When set, standard output is written by it piece by piece once the files
  // are written (`out` is then empty), so that the summary or the CSV of a
  // million sights is never held whole.
  std::function<void(const OutputSink& sink)> writeOut{};
  // When set, run once everything above is written, its status the run's:
  // the part of a run that goes on until it is stopped (the fix's NMEA feed).
  std::function<int()> thenRun{};
};

// True when the user's locale (LC_ALL, LC_CTYPE, LANG) has a character set
// that shows UTF-8; the program's own locale is left as it was.
bool userLocaleShowsUtf8();

// Text for a person as the user's terminal can show it: as it is in a UTF-8
// locale, with the console's ASCII stand-ins (° as "o") in any other (C,
// POSIX).
std::string forTheUsersLocale(std::string text);

// Writes messages on standard error as every companion writes them: bytes
// from outside shown escaped, and the ASCII stand-ins in a locale that
// cannot show UTF-8.
void writeMessages(std::string_view text);

// Writes "<command>: <fault>" and the "Try '<command> --help'" line on
// standard error, bytes from outside shown escaped; returns 2.
int reportUsageFault(std::string_view command, std::string_view fault);

// Writes "<command>: <what>" on standard error (escaped); returns `status`.
int reportFailure(std::string_view command, std::string_view what, int status = 1);

// The outcome of a work that failed: `status`, nothing on standard output and
// "<command>: <what>" on standard error, as reportFailure writes it.
CommandOutcome failedOutcome(std::string_view command, std::string_view what, int status = 1);

// Answers --help (with `helpText`) or --version on standard output; the status.
int answerStandardAction(StandardAction action, std::string_view command,
                         std::string_view helpText);

// Runs a companion's whole body and turns whatever escapes it into an
// ending: an exit signal taken on the way (Interrupted) ends the process by
// that signal once every file and temporary file has been put away, so that
// a shell loop around it stops; a failed standard output is a write error
// (status 1, or quietly by SIGPIPE); any other exception, out of memory
// among them, is "<command>: <its text>" with status 1. Returns the status.
int runGuarded(std::string_view command, const std::function<int()>& body);

// The whole of the program `tabrelix-NAME`: runs the companion on the words
// after its name (each companion's run guards itself, runGuarded).
int companionMain(int (*run)(std::span<const std::string_view> arguments), int argc, char** argv);

}  // namespace tabrelix::cli

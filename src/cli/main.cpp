// tabrelix-console: the H.O. 208 tables and sight reduction at the terminal,
// the program `tabrelix` with no companion's name hands over to.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/hand_over.h"
#include "cli/printable_text.h"
#include "cli/subcommands.h"
#include "cli/version.h"
#include "console/program.h"
#include "core/checked_write.h"
#include "terminal/curses_terminal.h"
#include "terminal/plain_terminal.h"
#include "terminal/signals.h"
#ifdef TABRELIX_TEST_LISTING_PACE_SHARE
#include "terminal/scaled_pace_terminal.h"
#endif

namespace {

using namespace tabrelix;

// How a run ended: the exit status and a line for standard error (if any),
// which is written only once the terminal has been given back.
struct Outcome {
  int status = 0;
  std::string message;
  std::optional<WriteError> writeError;  // standard output failed
  int signal = 0;                        // the signal that ended the run, or 0
};

Outcome failed(std::string message) {
  Outcome outcome;
  outcome.status = 1;
  outcome.message = std::move(message);
  return outcome;
}

Outcome outputFailed(const WriteError& error) {
  Outcome outcome;
  outcome.status = 1;
  outcome.writeError = error;
  return outcome;
}

Outcome signalled(int signal) {
  Outcome outcome;
  outcome.status = 128 + signal;
  outcome.signal = signal;
  return outcome;
}

// Runs the program until choice 6, end of input, a signal or an error.
Outcome runProgram(Program& program) {
  try {
    program.run();
    return {};
  } catch (const EndOfInput&) {
    return failed("end of input");
  } catch (const Interrupted& interrupted) {
    return signalled(interrupted.signalNumber);
  } catch (const WriteError& error) {
    return outputFailed(error);
  } catch (const std::exception& error) {
    return failed(error.what());
  }
}

// Pipes: the plain transcript back end. The last partial line is written
// however the run ended, unless the output itself has failed.
Outcome runPlain() {
  PlainTerminal terminal(STDIN_FILENO, stdout, isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
  Program program(terminal);
  program.screen().setObserver(&terminal);
  Outcome outcome = runProgram(program);
  if (outcome.writeError) return outcome;
  try {
    terminal.finish(program.screen());
  } catch (const WriteError& error) {
    outcome = outputFailed(error);
  }
  return outcome;
}

// The glyphs follow the user's locale; numbers are always read and written
// with a decimal point, whatever the locale says.
bool useUnicodeGlyphs() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// A real terminal: the curses back end; the terminal is given back when
// `terminal` goes out of scope, before any message is written.
Outcome runOnTerminal() {
  const bool unicode = useUnicodeGlyphs();
  std::unique_ptr<CursesTerminal> terminal;
  try {
    terminal = std::make_unique<CursesTerminal>(stdin, stdout, unicode);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tabrelix: %s; going on as plain text\n", error.what());
    return runPlain();
  }
#ifdef TABRELIX_TEST_LISTING_PACE_SHARE
  // The end-to-end tests' build: listings at a share of the pace (see
  // console/scaled_pace_terminal.h). The program itself never has this.
  ScaledPaceTerminal paced(*terminal, TABRELIX_TEST_LISTING_PACE_SHARE);
  Program program(paced);
#else
  Program program(*terminal);
#endif
  return runProgram(program);
}

}  // namespace

int main(int argc, char** argv) {
  // A companion is a program of its own (cli/hand_over.h).
  if (argc > 1 && cli::findSubcommand(argv[1]) != nullptr) return cli::handOver(argv[1], argv + 1);
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const cli::CommandLine commandLine = cli::parseCommandLine(arguments);
  switch (commandLine.action) {
    case cli::CommandLineAction::help:
      return writeStandardOutput(cli::helpText(), "tabrelix");
    case cli::CommandLineAction::version:
      return writeStandardOutput(cli::versionNotice(), "tabrelix");
    case cli::CommandLineAction::usageError:
      // Bytes from the command line shown escaped, as every message shows them.
      std::fputs(cli::printableText(commandLine.errorText).c_str(), stderr);
      return 2;
    case cli::CommandLineAction::run:
      break;
  }
  installExitSignalHandlers();
  Outcome outcome;
  try {
    outcome = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? runOnTerminal() : runPlain();
  } catch (const std::exception& error) {  // the terminal is already given back
    outcome = failed(error.what());
  }
  if (outcome.writeError) return endAfterWriteError(*outcome.writeError, "tabrelix");
  if (!outcome.message.empty()) std::fprintf(stderr, "tabrelix: %s\n", outcome.message.c_str());
  if (outcome.signal != 0) endBySignal(outcome.signal);  // the terminal is given back by now
  return outcome.status;
}

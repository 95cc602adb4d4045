#include "cli/companion.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/locale_charset.h"
#include "cli/printable_text.h"
#include "cli/version.h"
#include "core/checked_write.h"
#include "core/cp437.h"
#include "terminal/signals.h"
#include "terminal/terminal.h"

namespace tabrelix::cli {

void writeMessages(std::string_view text) {
  if (text.empty()) return;  // most runs have nothing to say
  const std::string shown = forTheUsersLocale(printableText(text));
  std::fwrite(shown.data(), 1, shown.size(), stderr);
}

int reportUsageFault(std::string_view command, std::string_view fault) {
  writeMessages(usageErrorText(command, fault));
  return 2;
}

int reportFailure(std::string_view command, std::string_view what, int status) {
  writeMessages(failedOutcome(command, what, status).err);
  return status;
}

// The text stays unescaped here, as writeMessage escapes it on the way out. reportFailure takes
// its line from this function, so both ways of failing share one wording.
CommandOutcome failedOutcome(std::string_view command, std::string_view what, int status) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.err = std::string(command) + ": " + std::string(what) + "\n";
  return outcome;
}

int answerStandardAction(StandardAction action, std::string_view command,
                         std::string_view helpText) {
  if (action == StandardAction::version) return writeStandardOutput(versionNotice(), command);
  // A help's degree signs as the console's stand-ins where the locale shows no UTF-8.
  return writeStandardOutput(forTheUsersLocale(std::string(helpText)), command);
}

int runGuarded(std::string_view command, const std::function<int()>& body) {
  int signal = 0;
  try {
    return body();
  } catch (const Interrupted& interrupted) {
    // Every object of the body, temporary files among them, is gone by now.
    signal = interrupted.signalNumber;
  } catch (const WriteError& error) {
    return endAfterWriteError(error, command);
  } catch (const std::bad_alloc&) {
    // Memory that ran out (under a limit the user set, say) in plain words.
    return reportFailure(command, "out of memory");
  } catch (const std::exception& error) {
    // Has to come after the bad_alloc handler: bad_alloc derives from std::exception, and the
    // first handler that matches wins.
    return reportFailure(command, error.what());
  } catch (...) {
    return reportFailure(command, "unexpected failure");
  }
  // Called once the handlers are left, so the exception object is destroyed too. The fallback
  // status follows the shell's convention: SIGINT, number 2, gives 130.
  endBySignal(signal);
  return 128 + signal;  // only if the signal did not end the process
}

bool userLocaleShowsUtf8() {
#ifdef __GLIBC__
  // The GNU C library's folder of installed locales; told from the names
  // where they tell it (a companion's whole run is about as long as the
  // library's loading of a locale).
  const LocaleCharset told = localeCharsetOfNames(currentLocaleEnvironment(), "/usr/lib/locale");
  if (told != LocaleCharset::unknown) return told == LocaleCharset::utf8;
#endif
  return libraryLocaleShowsUtf8();
}

std::string forTheUsersLocale(std::string text) {
  return userLocaleShowsUtf8() ? text : withAsciiStandIns(text);
}

int companionMain(int (*run)(std::span<const std::string_view> arguments), int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return run(arguments);
}

}  // namespace tabrelix::cli

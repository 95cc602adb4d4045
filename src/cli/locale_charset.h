// The character set of the user's locale, told from the names in the
// environment where they tell it, without loading the locale: for a short
// companion (`tabrelix almanac sun`) the C library's loading of a locale
// (its alias list, the locale's files, the list of character sets) costs more
// than the figures. Where the names cannot tell, the C library is asked, so
// the answer is always the one it would give.
#pragma once

#include <optional>
#include <string>

namespace tabrelix::cli {

// The environment's variables that choose the locale of characters, each
// absent where it is not set.
struct LocaleEnvironment {
  std::optional<std::string> lcAll, lcCtype, lang;
  std::optional<std::string> localePath;  // LOCPATH: the C library's folders replaced
};

// What the names alone tell of the locale's character set.
enum class LocaleCharset {
  utf8,     // shows UTF-8
  notUtf8,  // shows no UTF-8
  unknown,  // only loading the locale tells
};

// The locale variables of this process's environment as they are now.
LocaleEnvironment currentLocaleEnvironment();

// What the environment's names tell, `installedLocales` being the C
// library's folder of installed locales (one folder per locale, a
// `locale-archive` file beside them where locales are kept in one file).
// C or POSIX, or no name at all: not UTF-8, as the C library has them built
// in. A name whose character set is UTF-8, installed as a folder of its own:
// UTF-8, as the C library loads no locale whose data has another character
// set than its name says. Anything else is unknown: a name without a
// character set or with another one, a locale not installed in a folder of
// its own (kept in the archive, an alias, or not installed at all), a name
// the C library would refuse, or LOCPATH set. (The system's list of
// aliases is not read: its names carry no charset, or another than UTF-8.)
LocaleCharset localeCharsetOfNames(const LocaleEnvironment& environment,
                                   const std::string& installedLocales);

// The C library's own answer: the user's locale of characters loaded and its
// character set read; the program's own locale is put back as it was.
bool libraryLocaleShowsUtf8();

}  // namespace tabrelix::cli

#include "cli/locale_charset.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tabrelix::cli {
namespace {

// A variable's value, absent where it is not set.
std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The first of the values that is set and not empty, as the C library
// chooses among LC_ALL, LC_CTYPE and LANG; "C" where none is.
std::string chosenName(const LocaleEnvironment& environment) {
  for (const auto* value : {&environment.lcAll, &environment.lcCtype, &environment.lang})
    if (*value && !(*value)->empty()) return **value;
  return "C";
}

// True for a name made only of the characters of plain locale names
// (language_TERRITORY.charset@modifier), short enough: no path, nothing the
// C library would refuse or read as a file of its own.
bool plainLocaleName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr("_.-@", c) == nullptr)
      return false;
  return true;
}

// True for the spellings of UTF-8 that the C library takes as UTF-8 both
// in a locale's name and in its check of the locale's data against that
// name: "UTF-8" and "UTF8", in any case.
bool utf8Spelling(std::string_view charset) {
  std::string upper;
  for (const char c : charset)
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "UTF-8" || upper == "UTF8";
}

// True when `path` is a file (not a folder) that exists.
bool regularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

LocaleEnvironment currentLocaleEnvironment() {
  return {variable("LC_ALL"), variable("LC_CTYPE"), variable("LANG"), variable("LOCPATH")};
}

LocaleCharset localeCharsetOfNames(const LocaleEnvironment& environment,
                                   const std::string& installedLocales) {
  const std::string name = chosenName(environment);
  if (name == "C" || name == "POSIX") return LocaleCharset::notUtf8;
  if (environment.localePath && !environment.localePath->empty()) return LocaleCharset::unknown;
  if (!plainLocaleName(name)) return LocaleCharset::unknown;
  // language_TERRITORY.charset@modifier: the charset between the first dot
  // and the modifier.
  const std::size_t at = name.find('@');
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || (at != std::string::npos && dot > at))
    return LocaleCharset::unknown;
  const std::string_view charset = std::string_view(name).substr(
      dot + 1, at == std::string::npos ? std::string::npos : at - dot - 1);
  if (!utf8Spelling(charset)) return LocaleCharset::unknown;
  // The C library looks for the name as given, then with its charset's
  // name normalised; either found is a UTF-8 locale, so the usual one is
  // looked for first ("C.UTF-8" is installed as "C.utf8").
  const std::string modifier = at == std::string::npos ? "" : name.substr(at);
  for (const std::string& folder : {name.substr(0, dot + 1) + "utf8" + modifier, name})
    if (regularFile(installedLocales + "/" + folder + "/LC_CTYPE")) return LocaleCharset::utf8;
  return LocaleCharset::unknown;
}

bool libraryLocaleShowsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string kept = current != nullptr ? current : "C";
  const bool shows =
      std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, kept.c_str());
  return shows;
}

}  // namespace tabrelix::cli

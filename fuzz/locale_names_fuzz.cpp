// Fuzz target: the locale variables of the environment (LC_ALL, LC_CTYPE,
// LANG, LOCPATH) read for their character set. The first byte says which of
// the four are set (one bit each), the rest is their values, one a line.
// Checked on every input:
//   - C and POSIX, or no name at all, never show UTF-8;
//   - UTF-8 is told only of a plain name (no path, nothing odd) whose
//     charset is UTF-8 and that is installed under that name in the folder
//     of locales, and never with LOCPATH set;
//   - a name is never looked for outside that folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/locale_charset.h"
#include "invariant.h"

namespace {

using namespace tabrelix::cli;
using tabrelix::fuzz::fail;

// A folder of locales made once: xx_YY.utf8 and C.utf8 installed.
const std::string& localeFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "tabrelix-fuzz-locales";
    for (const char* locale : {"xx_YY.utf8", "C.utf8"}) {
      std::filesystem::create_directories(path / locale);
      std::ofstream(path / locale / "LC_CTYPE") << "data";
    }
    return path.string();
  }();
  return folder;
}

// The name the C library takes: the first set and not empty, else "C".
std::string chosen(const LocaleEnvironment& e) {
  for (const auto* v : {&e.lcAll, &e.lcCtype, &e.lang})
    if (*v && !(*v)->empty()) return **v;
  return "C";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned set = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::optional<std::string> values[4];
  for (unsigned i = 0; i < 4; ++i) {
    const std::size_t end = rest.find('\n');
    const std::string_view value = rest.substr(0, end);
    if ((set >> i) & 1U) values[i] = std::string(value);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const LocaleEnvironment environment{values[0], values[1], values[2], values[3]};
  const LocaleCharset told = localeCharsetOfNames(environment, localeFolder());
  const std::string name = chosen(environment);
  if (told != LocaleCharset::utf8 && told != LocaleCharset::notUtf8 &&
      told != LocaleCharset::unknown)
    fail("not one of the three answers", name);
  if ((name == "C" || name == "POSIX") && told != LocaleCharset::notUtf8)
    fail("C or POSIX not plain ASCII", name);
  if (told == LocaleCharset::utf8) {
    if (environment.localePath && !environment.localePath->empty())
      fail("UTF-8 told with LOCPATH set", name);
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      fail("UTF-8 told of a name that is a path", name);
    const std::size_t dot = name.find('.');
    const std::size_t at = name.find('@', dot);
    const std::string installed =
        dot == std::string::npos ? std::string() : name.substr(0, dot) + ".utf8";
    if (installed != "xx_YY.utf8" && installed != "C.utf8")
      fail("UTF-8 told of a locale not installed", name);
    if (at != std::string::npos) fail("UTF-8 told of a modifier not installed", name);
    std::string charset;
    for (const char c : name.substr(dot + 1))
      charset += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (charset != "UTF-8" && charset != "UTF8") fail("UTF-8 told of another spelling", name);
  }
  if (localeCharsetOfNames(environment, localeFolder()) != told)
    fail("a second reading differs", name);
  return 0;
}

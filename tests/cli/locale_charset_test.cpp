// The locale's character set told from the environment's names: the same
// answer as the C library's loading of the locale, without the loading where
// the names tell it.
#include "cli/locale_charset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "cli/companion.h"

namespace tabrelix::cli {
namespace {

namespace fs = std::filesystem;

// A folder of installed locales made for a test: xx_YY.utf8 and C.utf8 each
// with its LC_CTYPE, zz_ZZ.utf8 whose LC_CTYPE is a folder, removed at the
// end.
class LocaleFolder {
 public:
  LocaleFolder()
      : path_(fs::temp_directory_path() / ("tabrelix-locales-" + std::to_string(getpid()))) {
    for (const char* locale : {"xx_YY.utf8", "C.utf8", "ww_WW.utf8@euro"}) {
      fs::create_directories(path_ / locale);
      std::ofstream(path_ / locale / "LC_CTYPE") << "data";
    }
    fs::create_directories(path_ / "zz_ZZ.utf8" / "LC_CTYPE");
  }
  ~LocaleFolder() { fs::remove_all(path_); }
  LocaleFolder(const LocaleFolder&) = delete;
  LocaleFolder& operator=(const LocaleFolder&) = delete;
  std::string path() const { return path_.string(); }
  void addArchive() const { std::ofstream(path_ / "locale-archive") << "archive"; }

 private:
  fs::path path_;
};

TEST(LocaleCharset, TheNamesTellWhereTheyCan) {
  const LocaleFolder folder;
  using enum LocaleCharset;
  struct Case {
    LocaleEnvironment environment;
    LocaleCharset told;
  };
  const Case cases[] = {
      // Built into the C library: never UTF-8.
      {{}, notUtf8},
      {{"C", {}, {}, {}}, notUtf8},
      {{{}, {}, "POSIX", {}}, notUtf8},
      {{"", "", "", {}}, notUtf8},
      // Installed in a folder of its own, by its name as given or normalised.
      {{{}, {}, "xx_YY.UTF-8", {}}, utf8},
      {{{}, {}, "xx_YY.utf8", {}}, utf8},
      {{{}, {}, "xx_YY.Utf-8", {}}, utf8},
      {{{}, "C.UTF-8", {}, {}}, utf8},
      {{"ww_WW.UTF-8@euro", {}, {}, {}}, utf8},
      // LC_ALL over LC_CTYPE over LANG, an empty one passed over.
      {{{}, "C", "xx_YY.UTF-8", {}}, notUtf8},
      {{"xx_YY.UTF-8", "C", {}, {}}, utf8},
      {{"", {}, "xx_YY.UTF-8", {}}, utf8},
      {{"", "", "C", {}}, notUtf8},
      // Only loading tells: not installed here, a folder in place of the
      // file, no charset or another one, a modifier not installed, a path,
      // an odd name, LOCPATH.
      {{{}, {}, "qq_QQ.UTF-8", {}}, unknown},
      {{{}, {}, "zz_ZZ.UTF-8", {}}, unknown},
      {{{}, {}, "xx_YY", {}}, unknown},
      {{{}, {}, "de_DE.ISO-8859-1", {}}, unknown},
      {{{}, {}, "xx_YY.U.T.F.8", {}}, unknown},
      {{{}, {}, "xx_YY.UTF-8.x", {}}, unknown},
      {{{}, {}, "xx_YY.UTF-8@euro", {}}, unknown},
      {{{}, {}, "xx_YY@euro.UTF-8", {}}, unknown},
      {{{}, {}, "xx_YY.", {}}, unknown},
      {{{}, {}, "../xx_YY.utf8", {}}, unknown},
      {{{}, {}, "/tmp/xx_YY.utf8", {}}, unknown},
      {{{}, {}, "xx YY.UTF-8", {}}, unknown},
      {{{}, {}, "xx_YY.UTF-8", "/somewhere"}, unknown},
      // LOCPATH empty is not set; C is C wherever the locales are.
      {{{}, {}, "xx_YY.UTF-8", ""}, utf8},
      {{{}, {}, "C", "/somewhere"}, notUtf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "LC_ALL=" << c.environment.lcAll.value_or("(unset)")
                                    << " LC_CTYPE=" << c.environment.lcCtype.value_or("(unset)")
                                    << " LANG=" << c.environment.lang.value_or("(unset)")
                                    << " LOCPATH=" << c.environment.localePath.value_or("(unset)"));
    EXPECT_EQ(localeCharsetOfNames(c.environment, folder.path()), c.told);
  }
  // With the locales in one archive file, a locale's own folder still tells
  // (the archive holds the same locale); one without a folder is unknown.
  folder.addArchive();
  EXPECT_EQ(localeCharsetOfNames({{}, {}, "xx_YY.UTF-8", {}}, folder.path()), utf8);
  EXPECT_EQ(localeCharsetOfNames({{}, {}, "qq_QQ.UTF-8", {}}, folder.path()), unknown);
}

// Sets the locale variables for a test and puts them back as they were.
class LocaleVariables {
 public:
  LocaleVariables() : kept_(currentLocaleEnvironment()) {}
  ~LocaleVariables() { set(kept_); }
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;
  static void set(const LocaleEnvironment& environment) {
    put("LC_ALL", environment.lcAll);
    put("LC_CTYPE", environment.lcCtype);
    put("LANG", environment.lang);
    put("LOCPATH", environment.localePath);
  }

 private:
  static void put(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  LocaleEnvironment kept_;
};

TEST(LocaleCharset, TheAnswerIsTheCLibrarysInEveryCase) {
  const LocaleVariables restore;
  const LocaleEnvironment cases[] = {
      {},
      {"C", {}, {}, {}},
      {"POSIX", {}, {}, {}},
      {{}, {}, "C.UTF-8", {}},
      {{}, "C.UTF-8", {}, {}},
      {"C.UTF-8", {}, {}, {}},
      {"C.utf8", {}, {}, {}},
      {"C.Utf-8", {}, {}, {}},
      {"C.U.T.F.8", {}, {}, {}},
      {"C.utf-8.x", {}, {}, {}},
      {{}, "C", "C.UTF-8", {}},
      {"C.UTF-8", "C", "C", {}},
      {"", "", "C.UTF-8", {}},
      {{}, {}, "en_US.UTF-8", {}},
      {{}, {}, "en_US", {}},
      {{}, {}, "de_DE.ISO-8859-1", {}},
      {{}, {}, "qq_QQ.UTF-8", {}},
      {{}, {}, "C.UTF-8@euro", {}},
      {{}, {}, "../C.utf8", {}},
      {{}, {}, "C.UTF-8", "/nonexistent-locales"},
  };
  for (const LocaleEnvironment& environment : cases) {
    SCOPED_TRACE(testing::Message() << "LC_ALL=" << environment.lcAll.value_or("(unset)")
                                    << " LC_CTYPE=" << environment.lcCtype.value_or("(unset)")
                                    << " LANG=" << environment.lang.value_or("(unset)")
                                    << " LOCPATH=" << environment.localePath.value_or("(unset)"));
    LocaleVariables::set(environment);
    EXPECT_EQ(userLocaleShowsUtf8(), libraryLocaleShowsUtf8());
  }
  // Whatever is installed: C and POSIX never show UTF-8, nor does a locale
  // that no system has.
  for (const LocaleEnvironment& environment :
       {LocaleEnvironment{}, LocaleEnvironment{"C", {}, {}, {}},
        LocaleEnvironment{{}, {}, "POSIX", {}}, LocaleEnvironment{{}, {}, "qq_QQ.UTF-8", {}}}) {
    LocaleVariables::set(environment);
    EXPECT_FALSE(userLocaleShowsUtf8());
  }
}

}  // namespace
}  // namespace tabrelix::cli

// Each option is written once, in its companion's table: the manual page and
// the bash completion must name exactly the options of each table (and the
// values of each option that takes one of a few words). A test fails when
// either lacks an option or names one that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/almanac/almanac_request.h"
#include "cli/book/book_request.h"
#include "cli/check/check_request.h"
#include "cli/command_line.h"
#include "cli/compass/compass_request.h"
#include "cli/drill/drill_request.h"
#include "cli/fix/fix_request.h"
#include "cli/form/form_request.h"
#include "cli/noon/noon_request.h"
#include "cli/plan/plan_request.h"
#include "cli/subcommands.h"

namespace tabrelix::cli {
namespace {

// Each companion's option table, by its name (the companions are programs of
// their own; the table of subcommands holds no code of theirs).
struct CompanionOptions {
  std::string_view name;
  std::span<const KnownOption> (*options)();
};
constexpr CompanionOptions companionOptions[] = {
    {"almanac", almanac::almanacOptions}, {"fix", fix::fixOptions},
    {"plan", plan::planOptions},          {"book", book::bookOptions},
    {"noon", noon::noonOptions},          {"compass", compass::compassOptions},
    {"check", check::checkOptions},       {"drill", drill::drillOptions},
    {"form", form::formOptions},
};

std::span<const KnownOption> optionsOf(const Subcommand& c) {
  for (const CompanionOptions& entry : companionOptions)
    if (entry.name == c.name) return entry.options();
  ADD_FAILURE() << "no option table for " << c.name << " in this test";
  return {};
}

std::string fileText(const std::string& relative) {
  std::ifstream in(std::string(TABRELIX_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "--name" for each long option of a table and "-x" for each short one.
std::set<std::string> spellings(std::span<const KnownOption> options) {
  std::set<std::string> names;
  for (const KnownOption& o : options) {
    names.insert("--" + std::string(o.name));
    if (o.shortName != '\0') names.insert(std::string("-") + o.shortName);
  }
  return names;
}

std::set<std::string> longNames(std::span<const KnownOption> options) {
  std::set<std::string> names;
  for (const KnownOption& o : options) names.insert("--" + std::string(o.name));
  return names;
}

// The options the manual page lists for each command, by the tags of its
// `.TP` entries: the section that opens with `.B tabrelix NAME` for a
// companion, OPTIONS for the program itself (under the name "").
std::map<std::string, std::set<std::string>> manualOptions() {
  const std::vector<std::string> lines = linesOf(fileText("doc/tabrelix.1"));
  const std::regex opening(R"(^\.B tabrelix (\w+)\b.*)");
  const std::regex option(R"(\\-(\\-)?([a-z0-9]|[a-z][a-z0-9]*(\\-[a-z0-9]+)*)\b)");
  std::map<std::string, std::set<std::string>> found;
  std::string section;  // the command whose section this is, or "-" for none
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(".SH ")) {
      std::smatch m;
      section = line == ".SH OPTIONS"                                                ? ""
                : i + 1 < lines.size() && std::regex_match(lines[i + 1], m, opening) ? m[1].str()
                                                                                     : "-";
      continue;
    }
    if (section == "-" || line != ".TP" || i + 1 >= lines.size()) continue;
    const std::string& tag = lines[i + 1];
    if (!tag.starts_with(".B") || tag.find("\\-") == std::string::npos) continue;
    for (std::sregex_iterator it(tag.begin(), tag.end(), option), end; it != end; ++it) {
      std::string name = (*it)[0].str();
      name = std::regex_replace(name, std::regex(R"(\\-)"), "-");
      if (name != "--") found[section].insert(name);
    }
  }
  return found;
}

TEST(OptionDocs, TheManualPageListsEveryOptionOfEachTable) {
  const auto manual = manualOptions();
  const auto check = [&](const std::string& command, std::span<const KnownOption> table) {
    SCOPED_TRACE(command.empty() ? "tabrelix" : "tabrelix " + command);
    ASSERT_TRUE(manual.contains(command)) << "no section of the manual page for it";
    std::set<std::string> listed = manual.at(command);
    if (command.empty()) listed.erase("--");  // the end of the options, no option
    EXPECT_EQ(listed, spellings(table));
  };
  check("", programOptions());
  for (const Subcommand& c : subcommands()) check(std::string(c.name), optionsOf(c));
}

TEST(OptionDocs, TheCompletionOffersEveryOptionOfEachTableAndTheirValues) {
  const std::string script = fileText("completion/tabrelix.bash");
  // `NAME) options="--a --b"` for each companion.
  std::map<std::string, std::set<std::string>> offered;
  const std::regex optionsLine(R"re(^\s*(\w+)\) options="([^"]*)")re");
  for (const std::string& line : linesOf(script)) {
    std::smatch m;
    if (!std::regex_search(line, m, optionsLine)) continue;
    std::istringstream words(m[2].str());
    for (std::string w; words >> w;) offered[m[1].str()].insert(w);
  }
  // The first word: the companions and the program's own options.
  std::smatch first;
  ASSERT_TRUE(std::regex_search(
      script, first, std::regex(R"re(COMP_CWORD == 1.*\n.*_tabrelix_offer_words "([^"]*)")re")));
  std::set<std::string> firstWords;
  std::istringstream firstLine(first[1].str());
  for (std::string w; firstLine >> w;) firstWords.insert(w);
  std::set<std::string> wanted = longNames(programOptions());
  // --name -> "a b" from the tables: the words of every companion's option of
  // that name, in the order first met (the fix's --format has one more).
  std::map<std::string, std::string> choices;
  for (const Subcommand& c : subcommands()) {
    wanted.insert(std::string(c.name));
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(offered[std::string(c.name)], longNames(optionsOf(c)));
    for (const KnownOption& o : optionsOf(c)) {
      if (o.choices.empty()) continue;
      std::string& words = choices["--" + std::string(o.name)];
      std::istringstream given{std::string(o.choices)};
      for (std::string w; std::getline(given, w, '|');)
        if ((" " + words + " ").find(" " + w + " ") == std::string::npos)
          words += (words.empty() ? "" : " ") + w;
    }
  }
  EXPECT_EQ(firstWords, wanted);
  // `--name) _tabrelix_offer_words "a b" ...` for each option whose value is
  // one of a few words.
  for (const auto& [name, values] : choices) {
    SCOPED_TRACE(name);
    std::smatch m;
    const std::regex valueLine("\\n\\s*" + name + R"re(\)[^\n]*_tabrelix_offer_words "([^"]*)")re");
    ASSERT_TRUE(std::regex_search(script, m, valueLine)) << "its values are not completed";
    EXPECT_EQ(m[1].str(), values);
  }
}

}  // namespace
}  // namespace tabrelix::cli

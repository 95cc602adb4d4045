/*
 * Settles the paper of a page from --paper or, without it, from the locale's variables; a
 * default-made NamedPaper is A4, so each plain {} returned below means A4.
 */
#include "cli/paper_option.h"

#include <array>
#include <cstdlib>

namespace tabrelix::cli {

NamedPaper paperOfLocale(std::string_view name) {
  // "ll_TT.codeset@modifier": the territory after the underscore.
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return {};
  const std::string_view territory = name.substr(underscore + 1, 2);
  // The territory must end after two characters: in "en_US.UTF-8" a dot follows US, which counts,
  // while "en_USA" goes on with A and falls to A4.
  if (name.size() > underscore + 3 &&
      std::string_view(".@").find(name[underscore + 3]) == std::string_view::npos)
    return {};
  constexpr std::array<std::string_view, 13> letterTerritories = {
      "US", "CA", "MX", "PH", "CL", "CO", "CR", "GT", "NI", "PA", "PR", "SV", "VE"};
  for (const std::string_view t : letterTerritories)
    if (territory == t) return letterSheet;
  return {};
}

NamedPaper localePaper() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable with a value decides alone: LC_ALL=C gives A4 even beside LANG=en_US.
    if (value != nullptr && *value != '\0') return paperOfLocale(value);
  }
  return {};
}

Result<NamedPaper> readPaper(const ParsedArguments& parsed) {
  const auto given = parsed.last(paperOption);
  if (!given) return localePaper();
  const auto choice = matchChoice(paperOption.choices, *given);
  if (!choice) return Failure{invalidValueFault(paperOption, *given, "a4 or letter")};
  return *choice == "letter" ? letterSheet : a4Sheet;
}

Result<NamedPaper> readPaperOfPage(const ParsedArguments& parsed, bool toPdf,
                                   std::string_view outputOption) {
  // Tested before the value is read, so a misspelt paper given without a PDF gets this fault as
  // well.
  if (parsed.has(paperOption) && !toPdf)
    return Failure{"--paper is the paper of a PDF, expected it with --" +
                   std::string(outputOption) + " FILE.pdf"};
  return readPaper(parsed);
}

}  // namespace tabrelix::cli

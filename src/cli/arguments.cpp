/*
 * Splits a command line into options and operands against a table of known options, and words the
 * help and error texts from the same table. parseArguments walks the words once and hands each
 * option word to the long or short reader, which appends to the shared result and moves the index
 * past a value word. Options are stored under their full long name, which is what last and has
 * compare. Values stay plain strings here; whoever asks for them checks them.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace tabrelix::cli {
namespace {

// The option whose long name is `name`, or the one it is a unique prefix of.
// `ambiguous` lists the candidates when the prefix fits several.
const KnownOption* findLong(std::string_view name, std::span<const KnownOption> knownOptions,
                            std::vector<std::string_view>& ambiguous) {
  // The result points into the caller's table, so it is valid only as long as that table is.
  const KnownOption* found = nullptr;
  for (const KnownOption& known : knownOptions) {
    // An exact name wins at once, even after longer names were collected as candidates. With
    // "zone" and "zones" in the table, "zone" is therefore never ambiguous. The list may then be
    // non-empty on success, so callers look at the pointer first.
    if (known.name == name) return &known;
    if (known.name.starts_with(name)) {
      ambiguous.push_back(known.name);
      found = &known;
    }
  }
  if (ambiguous.size() > 1) return nullptr;
  return found;
}

const KnownOption* findShort(char letter, std::span<const KnownOption> knownOptions) {
  for (const KnownOption& known : knownOptions) {
    // '\0' marks an option without an alias and must not match a letter.
    if (known.shortName != '\0' && known.shortName == letter) return &known;
  }
  return nullptr;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Reads one `--...` word (and its value word when it takes one) into `out`;
// returns the fault, if any. `index` is advanced past a value word.
std::optional<Failure> readLongOption(std::span<const std::string_view> words, std::size_t& index,
                                      std::span<const KnownOption> knownOptions,
                                      ParsedArguments& out) {
  const std::string_view word = words[index].substr(2);
  // Only the first '=' separates, so a value may contain more of them. Without one, find gives
  // npos and the name is the whole word.
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  std::vector<std::string_view> candidates;
  const KnownOption* known = findLong(name, knownOptions, candidates);
  if (known == nullptr) {
    // A single candidate would have been returned as the match, so a null result means either none
    // or several.
    if (candidates.size() > 1) {
      std::string fault =
          "option " + quoted("--" + std::string(name)) + " is ambiguous; possibilities:";
      for (std::string_view c : candidates) fault += " " + quoted("--" + std::string(c));
      return Failure{fault};
    }
    return Failure{"unrecognized option " + quoted(words[index])};
  }
  const std::string longName = "--" + std::string(known->name);
  if (!known->takesValue) {
    // The '=' itself is refused, even with nothing after it: "--help=" is a fault too.
    if (equals != std::string_view::npos) {
      return Failure{"option " + quoted(longName) + " doesn't allow an argument"};
    }
    out.options.push_back({std::string(known->name), {}});
    return std::nullopt;
  }
  // "--name=" gives an empty value and does not take the next word.
  if (equals != std::string_view::npos) {
    out.options.push_back({std::string(known->name), std::string(word.substr(equals + 1))});
    return std::nullopt;
  }
  if (index + 1 >= words.size()) {
    return Failure{"option " + quoted(longName) + " requires an argument"};
  }
  // The next word is taken as the value whatever it looks like, so "--zone -10" works. The index
  // stops on the value word, and the caller's loop then steps past it.
  out.options.push_back({std::string(known->name), std::string(words[++index])});
  return std::nullopt;
}

// Reads one `-x` word (and its value word when it takes one), the same way.
std::optional<Failure> readShortOption(std::span<const std::string_view> words, std::size_t& index,
                                       std::span<const KnownOption> knownOptions,
                                       ParsedArguments& out) {
  const std::string_view word = words[index];
  // Exactly one letter may follow the dash: joined letters or a value attached to the letter are
  // not read.
  const KnownOption* known = word.size() == 2 ? findShort(word[1], knownOptions) : nullptr;
  if (known == nullptr) {
    return Failure{word.size() == 2 ? "invalid option -- " + quoted(word.substr(1))
                                    : "unrecognized option " + quoted(word)};
  }
  if (!known->takesValue) {
    out.options.push_back({std::string(known->name), {}});
    return std::nullopt;
  }
  if (index + 1 >= words.size()) {
    return Failure{"option requires an argument -- " + quoted(word.substr(1))};
  }
  out.options.push_back({std::string(known->name), std::string(words[++index])});
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ParsedArguments::last(const KnownOption& option) const {
  // Searching from the back lets a later option override an earlier one: after "--zone 9 --zone 5"
  // the answer is "5". An empty string means the option was given without text, no value that it
  // was not given.
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->name == option.name) return it->value;
  }
  return std::nullopt;
}

bool ParsedArguments::has(const KnownOption& option) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const ParsedOption& o) { return o.name == option.name; });
}

// Loops over the words by index, because a reader may consume two of them. On a fault only the
// failure is returned, and what was read so far is dropped.
Result<ParsedArguments> parseArguments(std::span<const std::string_view> arguments,
                                       std::span<const KnownOption> knownOptions) {
  ParsedArguments out;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    // The lone dash must be tested here, or it would go to the short option reader. Options and
    // operands may be mixed until "--" is met.
    if (optionsEnded || word == "-" || !word.starts_with('-')) {
      out.operands.emplace_back(word);
    } else if (word == "--") {
      // The marker itself is not stored. A second "--" after it is an operand.
      optionsEnded = true;
    } else if (word.starts_with("--")) {
      if (auto fault = readLongOption(arguments, i, knownOptions, out)) return *fault;
    } else if (auto fault = readShortOption(arguments, i, knownOptions, out)) {
      return *fault;
    }
  }
  return out;
}

// The view returned points into the choices, not the typed value, so the choices must outlive it.
std::optional<std::string_view> matchChoice(std::string_view choices, std::string_view value) {
  const auto lower = [](char c) {
    // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  while (!choices.empty()) {
    const std::size_t bar = choices.find('|');
    const std::string_view choice = choices.substr(0, bar);
    // The lengths are compared first because std::equal reads as many characters from the value as
    // the choice has.
    if (choice.size() == value.size() &&
        std::equal(choice.begin(), choice.end(), value.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return choice;
    // For "text|csv|json" the rest is "csv|json", then "json", then empty, which ends the loop.
    choices = bar == std::string_view::npos ? std::string_view{} : choices.substr(bar + 1);
  }
  return std::nullopt;
}

std::string optionsHelpText(std::span<const KnownOption> knownOptions) {
  // The help starts in this column and is filled to the 80th, word by word;
  // an option too long for its column gets a line of its own.
  constexpr std::size_t helpColumn = 25;
  constexpr std::size_t lineWidth = 80;
  std::string text;
  for (const KnownOption& known : knownOptions) {
    std::string line = known.shortName != '\0' ? std::string("  -") + known.shortName + ", "
                                               : std::string("      ");
    line += "--" + std::string(known.name);
    if (known.takesValue) line += "=" + std::string(known.valueName);
    // One blank must remain before the help, so an option part of 24 characters still shares the
    // line and one of 25 does not.
    if (line.size() + 1 > helpColumn) {
      text += line + "\n";
      line.clear();
    }
    // Pads the option part to the help column; after the clear above it makes a line of 25 blanks.
    line.resize(helpColumn, ' ');
    std::string_view help = known.help;
    bool lineEmpty = true;
    while (!help.empty()) {
      const std::size_t blank = help.find(' ');
      const std::string_view word = help.substr(0, blank);
      help = blank == std::string_view::npos ? std::string_view{} : help.substr(blank + 1);
      // The 1 is the blank before the word, and a line of exactly 80 characters is kept. The first
      // word on a line is placed whatever its length, so an overlong word cannot cause endless
      // breaks.
      if (!lineEmpty && line.size() + 1 + word.size() > lineWidth) {
        text += line + "\n";
        line.assign(helpColumn, ' ');
        lineEmpty = true;
      }
      if (!lineEmpty) line += ' ';
      line += word;
      lineEmpty = false;
    }
    // Writes the last, partly filled line, so an option without help still gets its entry.
    text += line + "\n";
  }
  return text;
}

std::string usageErrorText(std::string_view command, std::string_view fault) {
  std::string text(command);
  text += ": ";
  text += fault;
  text += "\nTry '";
  text += command;
  text += " --help' for more information.\n";
  return text;
}

// Names the option by its long name, even when its short alias was typed.
std::string invalidValueFault(const KnownOption& option, std::string_view typed,
                              std::string_view expected) {
  return "invalid --" + std::string(option.name) + " '" + std::string(typed) + "': expected " +
         std::string(expected);
}

}  // namespace tabrelix::cli

#include "cli/arguments.h"

#include <algorithm>

namespace tabrelix::cli {
namespace {

// The spec whose long name is `name`, or the one it is a unique prefix of.
// `ambiguous` lists the candidates when the prefix fits several.
const OptionSpec* findLong(std::string_view name, std::span<const OptionSpec> specs,
                           std::vector<std::string_view>& ambiguous) {
  const OptionSpec* found = nullptr;
  for (const OptionSpec& spec : specs) {
    if (spec.name == name) return &spec;
    if (spec.name.starts_with(name)) {
      ambiguous.push_back(spec.name);
      found = &spec;
    }
  }
  if (ambiguous.size() > 1) return nullptr;
  return found;
}

const OptionSpec* findShort(char letter, std::span<const OptionSpec> specs) {
  for (const OptionSpec& spec : specs) {
    if (spec.shortName != '\0' && spec.shortName == letter) return &spec;
  }
  return nullptr;
}

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Reads one `--...` word (and its value word when it takes one); returns false
// on a fault, with `out.error` set. `index` is advanced past a value word.
bool readLongOption(std::span<const std::string_view> words, std::size_t& index,
                    std::span<const OptionSpec> specs, ParsedArguments& out) {
  const std::string_view word = words[index].substr(2);
  const std::size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  std::vector<std::string_view> candidates;
  const OptionSpec* spec = findLong(name, specs, candidates);
  if (spec == nullptr) {
    if (candidates.size() > 1) {
      std::string fault = "option " + quoted("--" + std::string(name)) + " is ambiguous; possibilities:";
      for (std::string_view c : candidates) fault += " " + quoted("--" + std::string(c));
      out.error = fault;
    } else {
      out.error = "unrecognized option " + quoted(words[index]);
    }
    return false;
  }
  const std::string longName = "--" + std::string(spec->name);
  if (!spec->takesValue) {
    if (equals != std::string_view::npos) {
      out.error = "option " + quoted(longName) + " doesn't allow an argument";
      return false;
    }
    out.options.push_back({std::string(spec->name), {}});
    return true;
  }
  if (equals != std::string_view::npos) {
    out.options.push_back({std::string(spec->name), std::string(word.substr(equals + 1))});
    return true;
  }
  if (index + 1 >= words.size()) {
    out.error = "option " + quoted(longName) + " requires an argument";
    return false;
  }
  out.options.push_back({std::string(spec->name), std::string(words[++index])});
  return true;
}

// Reads one `-x` word (and its value word when it takes one).
bool readShortOption(std::span<const std::string_view> words, std::size_t& index,
                     std::span<const OptionSpec> specs, ParsedArguments& out) {
  const std::string_view word = words[index];
  const OptionSpec* spec = word.size() == 2 ? findShort(word[1], specs) : nullptr;
  if (spec == nullptr) {
    out.error = word.size() == 2 ? "invalid option -- " + quoted(word.substr(1))
                                 : "unrecognized option " + quoted(word);
    return false;
  }
  if (!spec->takesValue) {
    out.options.push_back({std::string(spec->name), {}});
    return true;
  }
  if (index + 1 >= words.size()) {
    out.error = "option requires an argument -- " + quoted(word.substr(1));
    return false;
  }
  out.options.push_back({std::string(spec->name), std::string(words[++index])});
  return true;
}

}  // namespace

std::optional<std::string> ParsedArguments::last(std::string_view name) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->name == name) return it->value;
  }
  return std::nullopt;
}

bool ParsedArguments::has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const ParsedOption& o) { return o.name == name; });
}

ParsedArguments parseArguments(std::span<const std::string_view> arguments,
                               std::span<const OptionSpec> specs) {
  ParsedArguments out;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (optionsEnded || word == "-" || !word.starts_with('-')) {
      out.operands.emplace_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word.starts_with("--")) {
      if (!readLongOption(arguments, i, specs, out)) return out;
    } else if (!readShortOption(arguments, i, specs, out)) {
      return out;
    }
  }
  return out;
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

std::vector<std::string_view> argumentWords(int argc, char** argv, int skip) {
  std::vector<std::string_view> words;
  for (int i = skip; i < argc; ++i) words.emplace_back(argv[i]);
  return words;
}

}  // namespace tabrelix::cli

/*
 * Finds whether parsed arguments ask for help or version, and joins a companion's usage,
 * description, options and notes into its --help text.
 */
#include "cli/help_text.h"

namespace tabrelix::cli {

std::optional<StandardAction> standardAction(const ParsedArguments& parsed) {
  for (const ParsedOption& option : parsed.options) {
    if (option.name == helpOption.name) return StandardAction::help;
    if (option.name == versionOption.name) return StandardAction::version;
  }
  return std::nullopt;
}

std::string companionHelpText(std::span<const std::string_view> usageLines,
                              std::string_view description, std::span<const KnownOption> options,
                              std::string_view notes) {
  std::string text;
  for (std::size_t i = 0; i < usageLines.size(); ++i)
    text += (i == 0 ? "Usage: " : "       ") + std::string(usageLines[i]) + "\n";
  text += description;
  // The description must end in its own newline for this one to leave a blank line before the
  // options.
  text += "\n";
  text += optionsHelpText(options);
  // Empty notes skip their separator too, which avoids a doubled gap before the closing lines.
  if (!notes.empty()) {
    text += "\n";
    text += notes;
  }
  text += "\n";
  text += helpClosingText();
  return text;
}

std::string_view helpClosingText() {
  return "Full documentation: man tabrelix\n"
         "Report bugs to <developers@tabrelix.org>; man tabrelix says what to send.\n";
}

}  // namespace tabrelix::cli

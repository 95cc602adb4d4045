#include "console/console.h"

#include "console/line_editor.h"
#include "core/line_reading.h"
#include "core/number_format.h"
#include "core/numeric.h"

namespace tabrelix {

namespace {
constexpr std::string_view kRedo = "Redo from start";
}  // namespace

Key Console::waitKey() {
  show();
  return terminal_.waitKey();
}

Key Console::waitKeyAnswer() {
  show();
  return terminal_.waitKeyAnswer();
}

// Reads keys until Enter, echoing and editing the line on the screen (see
// LineEditor); keys that are not printable characters or editing keys are
// ignored, and so is anything past the longest line.
void Console::editLine(std::string& line) {
  LineEditor editor(screen_, kMaxLineLength);
  while (!editor.apply(waitKey())) {
  }
  line = editor.text();
}

std::string Console::readLine(std::string_view prompt) {
  screen_.print(prompt);
  screen_.print("? ");
  std::string line;
  editLine(line);
  screen_.endLine();
  return line;
}

std::string Console::readItem(std::string_view prompt) {
  for (;;) {
    if (auto item = lineItem(readLine(prompt))) return *item;
    screen_.print(kRedo);
    screen_.endLine();
  }
}

void Console::enterNumber(double& field) {
  terminal_.discardPendingKeys();
  // Five decimals, as the field is shown; a field too large for the scaling
  // is already a whole number at that precision and stays as it is.
  field = roundToStep(field, 100000);
  screen_.print(" [");
  screen_.printUnbroken(freeFormat(field));
  screen_.print("] ");
  const std::string item = readItem();
  if (!item.empty()) field = readNumber(item).value;
}

void Console::enterText(std::string& field) {
  terminal_.discardPendingKeys();
  screen_.print(" [ ");
  screen_.print(field);
  screen_.print(" ] ");
  std::string item = readItem();
  const auto first = item.find_first_not_of(' ');
  if (first == std::string::npos) return;
  item = item.substr(first);
  item.erase(item.find_last_not_of(' ') + 1);
  field = item;
}

double Console::promptNumber(std::string_view prompt) {
  for (;;) {
    if (auto value = wholeLineNumber(readLine(prompt))) return *value;
    screen_.print(kRedo);
    screen_.endLine();
  }
}

void Console::pressEnterToContinue() {
  terminal_.discardPendingKeys();
  readItem("PRESS ENTER TO CONTINUE ");
}

}  // namespace tabrelix

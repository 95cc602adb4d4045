#include "shell/console.h"

#include <cmath>

#include "shell/line_reading.h"
#include "shell/number_format.h"

namespace tabrelix {

namespace {
constexpr std::string_view kRedo = "Redo from start";

bool isPrintable(Key key) { return key >= 32 && key <= 126; }
}  // namespace

void Console::printPicture(std::string_view picture, double value) {
  screen_.print(pictureFormat(picture, value));
}

void Console::printAngle(double value, AngleStyle style) {
  screen_.print(formatAngle(value, style));
}

Key Console::waitKey() {
  show();
  return terminal_.waitKey();
}

// Reads keys until Enter, echoing them at the cursor. Backspace (and Ctrl-U
// for the whole line) erase from the end; other keys that are not printable
// characters are ignored, and so is anything past the longest line.
void Console::editLine(std::string& line) {
  for (;;) {
    const Key key = waitKey();
    if (key == keys::enter || key == '\r') return;
    if (key == keys::backspace || key == 127) {
      if (!line.empty()) {
        line.pop_back();
        screen_.eraseBack();
      }
    } else if (key == keys::killLine) {
      while (!line.empty()) {
        line.pop_back();
        screen_.eraseBack();
      }
    } else if (isPrintable(key) && line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(key));
      screen_.printChar(static_cast<char>(key));
    }
  }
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
  const double scaled = std::floor(field * 100000 + 0.5) / 100000;
  if (std::isfinite(scaled)) field = scaled;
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

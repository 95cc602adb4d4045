#pragma once

#include <string>
#include <string_view>

#include "console/terminal.h"
#include "core/angle_format.h"
#include "core/screen.h"

// What every screen uses to talk to the navigator: printing on the screen
// model, and the entries and pauses. The model is shown on the terminal
// before every wait, so the terminal always shows what the model holds.
namespace tabrelix {

class Console {
 public:
  // The longest line the reader takes; further keys are ignored.
  static constexpr std::size_t kMaxLineLength = 255;
  // The pace of a listing: the single-precision value of 0.2 seconds.
  static constexpr double kListingPause = static_cast<double>(0.2f);

  Console(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }

  // Output (see Screen).
  void print(std::string_view text) { screen_.print(text); }
  void endLine() { screen_.endLine(); }
  void emptyLine() { screen_.endLine(); }
  void columnStop(int n) { screen_.columnStop(n); }
  void clear() { screen_.clear(); }
  void setWindow(int top, int bottom) { screen_.setWindow(top, bottom); }
  void resetWindow() { screen_.resetWindow(); }
  void printPicture(std::string_view picture, double value);
  void printAngle(double value, AngleStyle style);
  void printDegreeSign() { screen_.printChar(kDegreeSign); }
  void show() { terminal_.show(screen_); }

  // Entries. Each empties the keyboard buffer first where the rules say so,
  // shows the model and blocks for keys.
  void enterNumber(double& field);               // " [ default ] ? ", empty line keeps it
  void enterText(std::string& field);            // " [ text ] ? ", empty line keeps it
  double promptNumber(std::string_view prompt);  // "PROMPT? ", one number, blank = 0
  void pressEnterToContinue();
  void listingPause() { show(), terminal_.pause(kListingPause); }
  bool escPressed() { return terminal_.escPressed(); }
  Key waitKey();  // one key, shown screen first, no echo

  // Prints "? " (after an optional prompt) and reads one edited line, echoed,
  // then ends the line.
  std::string readLine(std::string_view prompt = {});
  // readLine until the line has an item; "Redo from start" otherwise.
  std::string readItem(std::string_view prompt = {});

 private:
  void editLine(std::string& line);

  Screen& screen_;
  Terminal& terminal_;
};

}  // namespace tabrelix

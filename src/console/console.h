#pragma once

#include <string>
#include <string_view>

#include "core/screen.h"
#include "core/screen_printer.h"
#include "terminal/terminal.h"

// What every screen uses to talk to the navigator: printing on the screen
// model (see ScreenPrinter), and the entries and pauses. The model is shown on the terminal
// before every wait, so the terminal always shows what the model holds.
namespace tabrelix {

class Console : public ScreenPrinter {
 public:
  // The longest line the reader takes; further keys are ignored.
  static constexpr std::size_t kMaxLineLength = 255;
  // The pace of a listing: the single-precision value of 0.2 seconds.
  static constexpr double kListingPause = static_cast<double>(0.2f);

  Console(Screen& screen, Terminal& terminal) : ScreenPrinter(screen), terminal_(terminal) {}

  Terminal& terminal() { return terminal_; }

  void show() { terminal_.show(screen_); }

  // Entries. Each empties the keyboard buffer first where the rules say so,
  // shows the model and blocks for keys.
  void enterNumber(double& field);               // " [ default ] ? ", empty line keeps it
  void enterText(std::string& field);            // " [ text ] ? ", empty line keeps it
  double promptNumber(std::string_view prompt);  // "PROMPT? ", one number, blank = 0
  void pressEnterToContinue();
  void listingPause() { show(), terminal_.pause(kListingPause); }
  bool escPressed() { return terminal_.escPressed(); }
  Key waitKey();        // one key, shown screen first, no echo
  Key waitKeyAnswer();  // a key that answers a question (see Terminal), no echo

  // Prints "? " (after an optional prompt) and reads one edited line, echoed,
  // then ends the line.
  std::string readLine(std::string_view prompt = {});
  // readLine until the line has an item; "Redo from start" otherwise.
  std::string readItem(std::string_view prompt = {});

 private:
  void editLine(std::string& line);

  Terminal& terminal_;
};

}  // namespace tabrelix

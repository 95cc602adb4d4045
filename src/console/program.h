#pragma once

#include "console/console.h"
#include "console/program_state.h"
#include "console/screen_id.h"
#include "core/screen.h"
#include "terminal/terminal.h"

// The program: its state, the screen model, and the one loop that runs the
// screens. A session of any length keeps a flat stack.
namespace tabrelix {

class Program {
 public:
  explicit Program(Terminal& terminal);

  // Start-up (banner and first menu) and the loop until choice 6. Returns
  // normally only on choice 6; EndOfInput and Interrupted pass through.
  void run();
  // One screen; returns where control goes next.
  ScreenId step(ScreenId screen);

  ProgramState& state() { return state_; }
  Screen& screen() { return screen_; }
  Console& console() { return console_; }

 private:
  Screen screen_;
  Console console_;
  ProgramState state_;
};

}  // namespace tabrelix

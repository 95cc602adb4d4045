// tabrelix: the H.O. 208 tables and sight reduction at the terminal.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "console/plain_terminal.h"
#include "console/signals.h"
#include "shell/program.h"

// Runs the program on the terminal and turns the way it ended into an exit status, with the
// terminal finished after a normal end and after either exception caught here.
int main() {
  using namespace tabrelix;
  installExitSignalHandlers();
  PlainTerminal terminal(STDIN_FILENO, stdout);
  Program program(terminal);
  program.screen().setObserver(&terminal);
  int status = 0;
  try {
    program.run();
  } catch (const EndOfInput&) {
    std::fputs("tabrelix: end of input\n", stderr);
    status = 1;
  } catch (const Interrupted& interrupted) {
    // Shell convention: signal 2 (SIGINT) exits with 130.
    status = 128 + interrupted.signalNumber;
  }
  terminal.finish(program.screen());
  return status;
}

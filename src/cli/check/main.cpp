// tabrelix-check: the program `tabrelix check ...` hands over to (cli/hand_over.h).
#include "cli/check/check_command.h"
#include "cli/companion.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::check::runCheck, argc, argv);
}

// tabrelix-drill: the program `tabrelix drill ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/drill/drill_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::drill::runDrill, argc, argv);
}

// tabrelix-compass: the program `tabrelix compass ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/compass/compass_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::compass::runCompass, argc, argv);
}

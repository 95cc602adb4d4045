// tabrelix-noon: the program `tabrelix noon ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/noon/noon_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::noon::runNoon, argc, argv);
}

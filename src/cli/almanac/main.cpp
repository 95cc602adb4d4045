// tabrelix-almanac: the program `tabrelix almanac ...` hands over to (cli/hand_over.h).
#include "cli/almanac/almanac_command.h"
#include "cli/companion.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::almanac::runAlmanac, argc, argv);
}

// tabrelix: the front door. `tabrelix NAME ...` hands over to the companion
// NAME, anything else to the console; this program loads nothing but the C
// library, so that neither the console nor a companion pays for the other's
// libraries (cli/hand_over.h).
#include "cli/hand_over.h"
#include "cli/subcommands.h"

int main(int argc, char** argv) {
  if (argc > 1 && tabrelix::cli::findSubcommand(argv[1]) != nullptr)
    return tabrelix::cli::handOver(argv[1], argv + 1);
  return tabrelix::cli::handOver("console", argv);
}

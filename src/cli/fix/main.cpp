// tabrelix-fix: the program `tabrelix fix ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/fix/fix_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::fix::runFix, argc, argv);
}

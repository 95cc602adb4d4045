// tabrelix-plan: the program `tabrelix plan ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/plan/plan_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::plan::runPlan, argc, argv);
}

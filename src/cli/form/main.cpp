// tabrelix-form: the program `tabrelix form ...` hands over to (cli/hand_over.h).
#include "cli/companion.h"
#include "cli/form/form_command.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::form::runForm, argc, argv);
}

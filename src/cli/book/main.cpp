// tabrelix-book: the program `tabrelix book ...` hands over to (cli/hand_over.h).
#include "cli/book/book_command.h"
#include "cli/companion.h"

int main(int argc, char** argv) {
  return tabrelix::cli::companionMain(tabrelix::cli::book::runBook, argc, argv);
}

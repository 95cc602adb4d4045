// The floor of the console's start-up: a minimal ncursesw program that puts
// a menu line on the screen and waits for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  mvaddstr(0, 0, "TABRELIX floor");
  mvaddstr(20, 0, "ENTER CHOICE ");
  refresh();
  getch();
  endwin();
  return 0;
}

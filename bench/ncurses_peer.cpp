// The peer the bench measures Numora against: an ncurses program that fills an 80x25 screen,
// draws a framed three-item menu and moves its highlight with the arrows, waiting in getch.
// Enter on "Quit" or q ends it.
#include <ncurses.h>

#include <clocale>

namespace {

constexpr const char* kItems[] = {"About", "Pick 'Em", "Quit"};
constexpr int kCount = 3;

void Draw(int active) {
  for (int i = 0; i < kCount; ++i) {
    if (i == active) attron(COLOR_PAIR(2));
    mvprintw(6 + 2 * i, 33, " %-11s", kItems[i]);
    if (i == active) attroff(COLOR_PAIR(2));
  }
  refresh();
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  init_pair(2, COLOR_BLACK, COLOR_CYAN);
  bkgd(COLOR_PAIR(1));
  for (int row = 0; row < 25; ++row) mvhline(row, 0, ACS_CKBOARD, 80);
  mvprintw(0, 24, " Numora Lite - Megabloom Edition ");
  WINDOW* frame = subwin(stdscr, 7, 15, 5, 31);
  wbkgd(frame, COLOR_PAIR(1));
  werase(frame);
  box(frame, 0, 0);
  mvwprintw(frame, 0, 1, " Main Menu ");
  int active = 0;
  Draw(active);
  for (;;) {
    const int key = getch();
    if (key == KEY_UP) active = (active + kCount - 1) % kCount;
    if (key == KEY_DOWN) active = (active + 1) % kCount;
    if (key == 'q' || ((key == '\n' || key == '\r') && active == 2)) break;
    Draw(active);
  }
  endwin();
  return 0;
}

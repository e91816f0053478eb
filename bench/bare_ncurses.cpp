// The yardstick for the terminal figures of bench/run: a bare ncurses program
// that paints one full coloured 80x25 screen, then rewrites one 7-character
// field per key, as a typed digit rewrites a cell of the spreadsheet. It does
// nothing else: no grid in memory, no decoding of its own, no signal pipe.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <string>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  start_color();
  // The spreadsheet's colours: white on black, and the cell being typed into
  // black on bright white, so that both programs send the same escapes.
  const short brightWhite = COLORS >= 16 ? COLOR_WHITE + 8 : COLOR_WHITE;
  init_pair(1, COLOR_WHITE, COLOR_BLACK);
  init_pair(2, COLOR_BLACK, brightWhite);
  const std::string row(80, ' ');
  for (int line = 0; line < 25; ++line) {
    attrset(COLOR_PAIR(line % 3 == 1 ? 2 : 1));
    mvaddnstr(line, 0, row.c_str(), line == 24 ? 79 : 80);
  }
  attrset(COLOR_PAIR(1));
  mvaddstr(22, 11, "Press <Ret> to continue <Esc> to exit");
  refresh();

  std::string typed;
  for (;;) {
    const int key = getch();
    if (key == ERR || key == 'q') break;
    if (key >= '0' && key <= '9') {
      typed += static_cast<char>(key);
    } else {
      typed.clear();
    }
    char field[32];
    if (typed.empty()) {
      std::snprintf(field, sizeof field, "     - ");
    } else {
      std::snprintf(field, sizeof field, "%7.1f", std::stod(typed));
    }
    attrset(COLOR_PAIR(2));
    mvaddnstr(6, 6, field, 7);
    move(6, 13);
    refresh();
  }
  endwin();
  return 0;
}

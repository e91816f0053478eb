// The yardstick for the terminal figures of bench/run: a bare ncurses program
// that paints SOLVEK's title screen, then rewrites one 7-character field per
// key, as a typed digit rewrites a cell of the spreadsheet. The title screen
// comes from SOLVEK's own layout, drawn into a grid once and painted with
// plain curses calls, so that both programs send the same first screen; the
// rest is bare: no presenter, no decoding of its own, no signal pipe, no
// settings file. It is linked with the C++ runtime inside it, as SOLVEK is
// (bench/CMakeLists.txt), and with ncurses as a bare program links it.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "model/program_settings.hpp"
#include "platform/console.hpp"
#include "screens/shell/title_screen.hpp"

namespace {

// Curses numbers the colours with red as bit 0, the PC with blue.
constexpr short kCursesOfPc[] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursesColour(int pc) {
  const short colour = kCursesOfPc[pc % 8];
  return pc >= 8 && COLORS >= 16 ? static_cast<short>(colour + 8) : colour;
}

// One pair for each PC foreground and background, made when first used.
int pairOf(int foreground, int background) {
  static bool made[16][16] = {};
  const int pair = 1 + foreground * 16 + background;
  if (!made[foreground][background]) {
    init_pair(static_cast<short>(pair), cursesColour(foreground), cursesColour(background));
    made[foreground][background] = true;
  }
  return pair;
}

void paintTitleScreen() {
  solvek::Console grid;
  solvek::drawTitleScreen(grid, solvek::ProgramSettings{});
  for (int row = 1; row <= solvek::Console::kRows; ++row) {
    // The bottom right cell would scroll the screen.
    const int lastColumn =
        row == solvek::Console::kRows ? solvek::Console::kColumns - 1 : solvek::Console::kColumns;
    int column = 1;
    while (column <= lastColumn) {
      const solvek::Cell& first = grid.at(row, column);
      std::string run;
      int next = column;
      for (; next <= lastColumn; ++next) {
        const solvek::Cell& cell = grid.at(row, next);
        if (cell.foreground != first.foreground || cell.background != first.background) break;
        run += static_cast<char>(cell.character);
      }
      attrset(COLOR_PAIR(pairOf(first.foreground, first.background)));
      mvaddnstr(row - 1, column - 1, run.c_str(), static_cast<int>(run.size()));
      column = next;
    }
  }
}

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  start_color();
  paintTitleScreen();
  refresh();

  // The cell being typed into is black on bright white, as on the spreadsheet.
  const int cellPair = pairOf(solvek::kBlack, solvek::kWhite);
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
    attrset(COLOR_PAIR(cellPair));
    mvaddnstr(6, 6, field, 7);
    move(6, 13);
    refresh();
  }
  endwin();
  return 0;
}

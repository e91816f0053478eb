#pragma once

#include <curses.h>

struct term;  // terminfo's TERMINAL; <term.h> would bring a macro for every capability name

namespace solvek {

/// The calls the terminal makes into wide-character curses and terminfo,
/// found in the shared library when the screens first need them: the
/// commands never map curses, and start as fast as a program without it.
/// The names are those of curses, in camel case, so that no curses macro
/// can take them for its own.
struct CursesLibrary {
  int (*setupTerm)(const char* name, int descriptor, int* status);
  decltype(&::tigetstr) tiGetStr;
  int (*delCurTerm)(::term* terminal);
  decltype(&::newterm) newTerm;
  decltype(&::set_term) setTerm;
  decltype(&::delscreen) delScreen;
  decltype(&::endwin) endWin;
  decltype(&::raw) rawMode;
  decltype(&::noecho) noEcho;
  decltype(&::nonl) noNewLine;
  decltype(&::intrflush) intrFlush;
  decltype(&::keypad) keyPad;
  decltype(&::set_escdelay) setEscDelay;
  decltype(&::get_escdelay) getEscDelay;
  decltype(&::has_colors) hasColors;
  decltype(&::start_color) startColor;
  decltype(&::init_pair) initPair;
  decltype(&::resizeterm) resizeTerm;
  decltype(&::curs_set) cursSet;
  decltype(&::werase) wErase;
  decltype(&::wrefresh) wRefresh;
  decltype(&::wmove) wMove;
  decltype(&::wattrset) wAttrSet;
  decltype(&::waddnstr) wAddNStr;
  decltype(&::wadd_wchnstr) wAddWchNStr;
  decltype(&::setcchar) setCChar;
  decltype(&::beep) ringBell;
  // The library's own variables, read where curses would read them.
  ::term** currentTerminal;
  WINDOW** standardScreen;
  int* screenLines;
  int* screenColumns;
  int* colours;
  int* colourPairs;
};

/// Curses, loaded at the first call. Throws `TerminalUnavailable` when the
/// library or one of its calls cannot be found.
const CursesLibrary& curses();

}  // namespace solvek

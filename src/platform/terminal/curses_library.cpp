/*
 * Opens the wide-character curses library at run time and hands out one table of pointers to its
 * functions and variables. The first call to the accessor runs the loader, which fills the table
 * entry by entry; later calls return the same table. A failed load reaches callers as the
 * terminal's own exception type, not the loader's.
 */
#include "platform/terminal/curses_library.hpp"

#include <term.h>

#include <string>
#include <type_traits>

#include "platform/loader/shared_library.hpp"
#include "platform/terminal/terminal_session.hpp"

namespace solvek {

namespace {

// Two steps are needed because # does not expand its argument: with a major version of 6 the name
// ends in ".so.6", while one step would paste in the macro's name.
#define SOLVEK_TEXT_OF(value) #value
#define SOLVEK_NUMBER_TEXT(value) SOLVEK_TEXT_OF(value)
// The major version the program was built against, as the package depends on it.
constexpr const char* kLibraryName = "libncursesw.so." SOLVEK_NUMBER_TEXT(NCURSES_VERSION_MAJOR);
#undef SOLVEK_NUMBER_TEXT
#undef SOLVEK_TEXT_OF

// The header spells these three types by hand to avoid <term.h>; a mismatch with the real
// declarations stops the build here.
static_assert(std::is_same_v<decltype(CursesLibrary::setupTerm), decltype(&::setupterm)>);
static_assert(std::is_same_v<decltype(CursesLibrary::delCurTerm), decltype(&::del_curterm)>);
static_assert(std::is_same_v<decltype(CursesLibrary::currentTerminal), decltype(&::cur_term)>);

CursesLibrary load() {
  // The pointers outlive this local object, so destroying it must leave the library mapped.
  const SharedLibrary library(kLibraryName, "the terminal library");
  CursesLibrary calls{};
  library.find(calls.setupTerm, "setupterm");
  library.find(calls.tiGetStr, "tigetstr");
  library.find(calls.delCurTerm, "del_curterm");
  library.find(calls.newTerm, "newterm");
  library.find(calls.setTerm, "set_term");
  library.find(calls.delScreen, "delscreen");
  library.find(calls.endWin, "endwin");
  library.find(calls.rawMode, "raw");
  library.find(calls.noEcho, "noecho");
  library.find(calls.noNewLine, "nonl");
  library.find(calls.intrFlush, "intrflush");
  library.find(calls.keyPad, "keypad");
  library.find(calls.setEscDelay, "set_escdelay");
  library.find(calls.getEscDelay, "get_escdelay");
  library.find(calls.hasColors, "has_colors");
  library.find(calls.startColor, "start_color");
  library.find(calls.initPair, "init_pair");
  library.find(calls.resizeTerm, "resizeterm");
  library.find(calls.cursSet, "curs_set");
  library.find(calls.wErase, "werase");
  library.find(calls.wRefresh, "wrefresh");
  library.find(calls.wMove, "wmove");
  library.find(calls.wAttrSet, "wattrset");
  library.find(calls.wAddNStr, "waddnstr");
  library.find(calls.wAddWchNStr, "wadd_wchnstr");
  library.find(calls.setCChar, "setcchar");
  library.find(calls.ringBell, "beep");
  // From here on the entries are addresses of variables, so each read through them sees the
  // current value, such as LINES after a resize.
  library.find(calls.currentTerminal, "cur_term");
  library.find(calls.standardScreen, "stdscr");
  library.find(calls.screenLines, "LINES");
  library.find(calls.screenColumns, "COLS");
  library.find(calls.colours, "COLORS");
  library.find(calls.colourPairs, "COLOR_PAIRS");
  return calls;
}

}  // namespace

const CursesLibrary& curses() {
  // A failed load throws and is tried again at the next call.
  try {
    static const CursesLibrary calls = load();
    return calls;
  } catch (const LibraryUnavailable& unavailable) {
    throw TerminalUnavailable(unavailable.what());
  }
}

}  // namespace solvek

// The real terminal as users have it: the common 80x24 size, every signal that ends a run,
// Esc typed at once before other keys, and the cursor where typing goes.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace solvek::testing {
namespace {

const std::string kSolvek = SOLVEK_BINARY;
// The program under a shell that reports how it ended and the terminal's modes after it.
const std::string kReportingShell = reportingCommand(kSolvek);

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

bool shows(TmuxSession& session, const std::string& text) {
  return session.waitForText(text);
}

bool rowShows(TmuxSession& session, std::size_t row, const std::string& text) {
  return session.waitFor([&](const PaneText& rows) {
    return rows.size() > row && rows[row].find(text) != std::string::npos;
  });
}

// From the title screen onto the spreadsheet of a new English site.
void openSite(TmuxSession& session, const std::string& name = "DAVIS") {
  ASSERT_TRUE(shows(session, "Press <Ret> to continue")) << session.dump();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(shows(session, "SITE DESCRIPTION MENU")) << session.dump();
  for (const std::string& text : {name, std::string("38.5"), std::string("60")}) {
    session.sendText(text);
    session.sendKeys({"Down"});
  }
  session.sendText("79");
  ASSERT_TRUE(rowShows(session, 11, "79")) << session.dump();
  session.sendKeys({"F1"});
  ASSERT_TRUE(shows(session, "SPREADSHEET FOR SITE: " + name)) << session.dump();
}

std::string terminalModes(TmuxSession& session) {
  return " " + joinedRows(session.transcript()) + " ";
}

::testing::AssertionResult terminalRestored(TmuxSession& session) {
  if (!session.waitForText("icanon")) return ::testing::AssertionFailure() << "no stty output";
  const std::string modes = terminalModes(session);
  for (const char* mode : {" icanon ", " echo ", " icrnl ", " opost "}) {
    if (modes.find(mode) == std::string::npos) {
      return ::testing::AssertionFailure() << "mode" << mode << "not set";
    }
  }
  if (session.alternateScreen()) return ::testing::AssertionFailure() << "alternate screen on";
  return ::testing::AssertionSuccess();
}

// A screen as it means to be seen: each cell's character and colours, with the figures that
// other programs change between two runs (the free space of the disk, today's date) blanked.
PaneCells layoutOf(PaneCells cells) {
  for (auto& row : cells) {
    std::string text;
    for (const PaneCell& cell : row)
      text += cell.character.size() == 1 ? cell.character.front() : '?';
    const auto blankDigits = [&](std::size_t from, std::size_t to) {
      for (std::size_t column = from; column < std::min(to, row.size()); ++column)
        if (std::isdigit(static_cast<unsigned char>(text[column])) != 0)
          row[column].character = "#";
    };
    if (const auto unit = text.find("Bytes free"); unit != std::string::npos) blankDigits(0, unit);
    if (const auto date = text.find("Date: "); date != std::string::npos)
      blankDigits(date, date + std::string_view("Date: 12-31-1999").size());
  }
  return cells;
}

// The same keys at 80x25 and at 80x24: each screen shows its rows 1 to 23 in the same place,
// texts and colours alike, and a listing that scrolled shows its last rows (grid rows 2 to 25).
TEST(Terminal, At80x24EveryScreenShowsItsRowsInPlaceAndAScrolledListingItsLastRows) {
  SKIP_WITHOUT_TMUX();
  TmuxSession full(kSolvek, TmuxSession::defaultTerm(), 25);
  TmuxSession common(kSolvek, TmuxSession::defaultTerm(), 24);
  const auto both = [&](const std::function<void(TmuxSession&)>& step) {
    step(full);
    step(common);
  };
  // Both terminals draw as they like: the rows are compared once both have drawn them.
  const auto expectSameRows = [&](const char* screen, int firstShownRow) {
    const int last = firstShownRow == 1 ? 23 : 25;
    const auto sameRows = [&] {
      const PaneCells large = layoutOf(full.cells());
      const PaneCells small = layoutOf(common.cells());
      for (int row = firstShownRow; row <= last; ++row)
        if (small[static_cast<std::size_t>(row - firstShownRow)] !=
            large[static_cast<std::size_t>(row - 1)])
          return false;
      return true;
    };
    EXPECT_TRUE(eventually(sameRows)) << screen << "\n" << common.dump() << full.dump();
  };

  both([](TmuxSession& s) { ASSERT_TRUE(shows(s, "Press <Ret> to continue")) << s.dump(); });
  expectSameRows("title", 1);
  both([](TmuxSession& s) { openSite(s); });
  both([](TmuxSession& s) { ASSERT_TRUE(rowShows(s, 22, "Esc - EXIT")) << s.dump(); });
  expectSameRows("spreadsheet", 1);
  both([](TmuxSession& s) {
    s.sendKeys({"Escape"});
    ASSERT_TRUE(rowShows(s, 19, "Esc  - exit from program")) << s.dump();
  });
  expectSameRows("menu", 1);
  EXPECT_EQ(common.cursor(), (PaneCursor{9, 63}));

  both([](TmuxSession& s) {
    s.sendKeys({"F3"});
    ASSERT_TRUE(rowShows(s, 22, "F10 - delete file")) << s.dump();
  });
  expectSameRows("file manager", 1);
  EXPECT_EQ(common.cursor(), std::nullopt);

  // Enough site files for the listing to run past the bottom and scroll.
  both([](TmuxSession& s) {
    for (int n = 0; n < 120; ++n)
      s.directory().write("S" + std::to_string(n) + ".KTD", "");
    s.sendKeys({"Escape"});
    ASSERT_TRUE(shows(s, "SITE DESCRIPTION MENU")) << s.dump();
    s.sendKeys({"F3"});
    ASSERT_TRUE(rowShows(s, 0, "Directory: C:\\")) << s.dump();
    ASSERT_TRUE(s.waitForText("S99")) << s.dump();
    ASSERT_TRUE(s.waitFor([](const PaneText& rows) {
      return joinedRows(rows).find("Bytes free") != std::string::npos;
    })) << s.dump();
  });
  const PaneText listing = full.text();
  const bool lastRowHoldsText = !listing[24].empty();
  expectSameRows("scrolled listing", lastRowHoldsText ? 2 : 1);
}

TEST(Signals, EveryOneThatEndsARunRestoresTheTerminalAndTheEndingOnesSaveTheSheet) {
  SKIP_WITHOUT_TMUX();
  const struct {
    int signal;
    bool savesSheet;  // the end set; the others restore and die by the signal
  } cases[] = {
      {SIGQUIT, false},  {SIGTRAP, false}, {SIGSYS, false}, {SIGXCPU, false},
      {SIGXFSZ, false},  {SIGUSR1, true},  {SIGUSR2, true}, {SIGALRM, true},
      {SIGVTALRM, true}, {SIGPROF, true},  {SIGPWR, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    TmuxSession session(kReportingShell);
    openSite(session);
    const std::string opened = session.directory().read("DAVIS.KTD");
    session.sendText("7");
    ASSERT_TRUE(rowShows(session, 6, "    7.0")) << session.dump();

    ASSERT_EQ(kill(session.programPid(), c.signal), 0);
    ASSERT_TRUE(shows(session, "exit status " + std::to_string(128 + c.signal))) << session.dump();
    EXPECT_TRUE(terminalRestored(session)) << session.dump();
    const std::string file = session.directory().read("DAVIS.KTD");
    if (c.savesSheet) {
      EXPECT_NE(file.find("English\r\n 7 \r\n-99 \r\n"), std::string::npos);
    } else {
      EXPECT_EQ(file, opened);
    }
    EXPECT_EQ(session.directory().names(), std::vector<std::string>{"DAVIS.KTD"});
  }
}

// Esc and the keys after it in one write, as a paste or fast typing gives them: on the
// sheet (Esc saves, then "5" goes to the menu's name), on the menu (Esc asks, N answers,
// "Q" is typed) and at the exit question (Esc asks, Y ends the run).
TEST(Terminal, EscFollowedAtOnceByOtherKeysLetsEveryKeyActInOrder) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  openSite(session);
  session.sendText("7");
  ASSERT_TRUE(rowShows(session, 6, "    7.0")) << session.dump();

  session.sendText(
      "\x1b"
      "5");
  ASSERT_TRUE(rowShows(session, 8, "DAVIS5")) << session.dump();
  EXPECT_NE(session.directory().read("DAVIS.KTD").find("English\r\n 7 \r\n"), std::string::npos);

  session.sendText("\x1bNQ");
  ASSERT_TRUE(rowShows(session, 8, "DAVIS5Q")) << session.dump();
  EXPECT_TRUE(session.text()[0].empty()) << session.dump();

  session.sendText("\x1bY");
  EXPECT_EQ(session.waitForExit(), 0) << session.dump();
}

// The terminal cursor at the end of what is being typed, and hidden where nothing is.
TEST(Terminal, TheCursorStandsWhereTypingGoes) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  const auto cursorBecomes = [&](std::optional<PaneCursor> wanted) {
    return session.waitForCursor(wanted);
  };
  ASSERT_TRUE(shows(session, "Press <Ret> to continue")) << session.dump();
  EXPECT_TRUE(cursorBecomes(std::nullopt)) << "title";
  session.sendKeys({"Enter"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{9, 63})) << "menu name";
  session.sendText("DAVIS");
  session.sendKeys({"Down"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{10, 63})) << "menu latitude";
  session.sendText("38.5");
  session.sendKeys({"Down"});
  session.sendText("60");
  session.sendKeys({"Down"});
  session.sendText("79");
  session.sendKeys({"F1"});
  ASSERT_TRUE(shows(session, "SPREADSHEET FOR SITE: DAVIS")) << session.dump();
  EXPECT_TRUE(cursorBecomes(PaneCursor{7, 14})) << "first cell";
  session.sendKeys({"Right"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{7, 21})) << "second cell";
  session.sendKeys({"Escape"});
  ASSERT_TRUE(shows(session, "SITE DESCRIPTION MENU")) << session.dump();
  session.sendKeys({"F3"});
  ASSERT_TRUE(shows(session, "F10 - delete file")) << session.dump();
  EXPECT_TRUE(cursorBecomes(std::nullopt)) << "listing";
  session.sendKeys({"F1"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{1, 15})) << "directory editor";
  session.sendKeys({"Enter"});
  EXPECT_TRUE(cursorBecomes(std::nullopt)) << "listing again";
  session.sendKeys({"F5"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{22, 10})) << "copy from";
  session.sendText("DAVIS");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{22, 48})) << "copy to";
  session.sendKeys({"Enter"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{23, 16})) << "copy question";
  session.sendKeys({"Escape"});
  EXPECT_TRUE(cursorBecomes(std::nullopt)) << "listing after the copy";
  session.sendKeys({"F10"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{23, 31})) << "delete name";
  session.sendKeys({"Enter"});
  EXPECT_TRUE(cursorBecomes(PaneCursor{23, 77})) << "delete question";
}

}  // namespace
}  // namespace solvek::testing

/*
 * Runs the built program in a tmux pane and checks what a user meets: text and colours on the
 * screen, exit status, terminal modes and the files left behind. A test starts a session, waits
 * for a known screen, sends keys, a signal or a new size, and waits again. The waits set the
 * order, because the program draws in its own process and a key sent too early could reach the
 * wrong screen. The key tests start a second program, which prints the code of each key it gets.
 */
#include <signal.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace solvek::testing {
namespace {

const std::string kSolvek = SOLVEK_BINARY;
const std::string kKeyEcho = KEY_ECHO_BINARY;
// 27 + 11 + 27 = 65 columns, the width of the bar that starts in column 10.
const std::string kTitleBar = std::string(27, ' ') + "S O L V E K" + std::string(27, ' ');

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test body.
#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

// The characters of `length` cells from (row, column), counted from 1.
std::string cellText(const PaneCells& cells, int row, int column, int length) {
  // The length counts cells, not bytes, since the character of one cell may take several bytes.
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1 + i)]
                .character;
  }
  return text;
}

::testing::AssertionResult cellsAre(const PaneCells& cells, int row, int column, int length,
                                    int foreground, int background) {
  for (int i = 0; i < length; ++i) {
    const PaneCell& cell =
        cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1 + i)];
    // A cell drawn with the reverse attribute fails even if its two colours match: the colours
    // must be set directly.
    if (cell.foreground != foreground || cell.background != background || cell.reverse) {
      return ::testing::AssertionFailure()
             << "cell (" << row << ", " << column + i << ") is " << cell.foreground << " on "
             << cell.background << (cell.reverse ? " reversed" : "") << ", expected " << foreground
             << " on " << background;
    }
  }
  return ::testing::AssertionSuccess();
}

bool titleShown(const PaneText& rows) {
  // These indexes count from 0, so they are screen rows 2 and 23. Asking for text near the top and
  // near the bottom keeps a half-drawn screen from passing.
  return rows[1].find("S O L V E K") != std::string::npos &&
         rows[22].find("Press <Ret> to continue <Esc> to exit") != std::string::npos;
}

std::vector<std::string> words(const PaneText& rows) {
  std::vector<std::string> found;
  for (const std::string& row : rows) {
    std::istringstream items(row);
    std::string word;
    while (items >> word) {
      // Terminal settings are listed with semicolons after some entries, which would spoil the
      // comparison of whole words.
      if (!word.empty() && word.back() == ';') word.pop_back();
      found.push_back(word);
    }
  }
  return found;
}

// Compares whole words, because a search for "icanon" within the text would also find "-icanon".
bool contains(const std::vector<std::string>& items, const std::string& wanted) {
  return std::find(items.begin(), items.end(), wanted) != items.end();
}

TEST(Terminal, TitleScreenIsLaidOutInPaletteColours) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  ASSERT_TRUE(session.waitFor(titleShown)) << session.dump();
  const PaneCells cells = session.cells();

  // Default settings: bright white on black, reverse black on bright white.
  EXPECT_EQ(cellText(cells, 2, 10, 65), kTitleBar);
  EXPECT_TRUE(cellsAre(cells, 2, 10, 65, 0, 15));
  // Columns 9 and 75, the neighbours of the bar in columns 10 to 74, show that it is no wider.
  EXPECT_NE(cells[1][8].background, 15);
  EXPECT_NE(cells[1][74].background, 15);
  EXPECT_EQ(cellText(cells, 9, 62, 12), "Version 1.00");
  EXPECT_TRUE(cellsAre(cells, 9, 10, 65, 0, 15));
  EXPECT_EQ(cellText(cells, 23, 12, 37), "Press <Ret> to continue <Esc> to exit");
  // The five pieces cover the 37 columns of the line without a gap: 6 + 5 + 13 + 5 + 8. The two
  // key names are in the reverse colours.
  EXPECT_TRUE(cellsAre(cells, 23, 12, 6, 15, 0));
  EXPECT_TRUE(cellsAre(cells, 23, 18, 5, 0, 15));
  EXPECT_TRUE(cellsAre(cells, 23, 23, 13, 15, 0));
  EXPECT_TRUE(cellsAre(cells, 23, 36, 5, 0, 15));
  EXPECT_TRUE(cellsAre(cells, 23, 41, 8, 15, 0));
}

TEST(Terminal, ExitIsConfirmedOnRowOneAndLeavesAClearedScreenAndNoSettings) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  ASSERT_TRUE(session.waitFor(titleShown)) << session.dump();

  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return rows[0].find("Are you sure you want to exit?") != std::string::npos;
  })) << session.dump();
  session.sendKeys({"N"});
  // On to the site menu, which asks the same question on Esc.
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    // The empty top row shows that the question is gone, and the missing title that the next
    // screen has come.
    return rows[0].empty() && rows[1].find("S O L V E K") == std::string::npos;
  })) << session.dump();

  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return rows[0].find("Are you sure you want to exit?") != std::string::npos;
  })) << session.dump();
  session.sendKeys({"Y"});
  EXPECT_EQ(session.waitForExit(), 0);
  const PaneText rows = session.text();
  for (std::size_t row = 0; row < rows.size(); ++row)
    EXPECT_EQ(rows[row], "") << row;
  // Leaving without a change must not create a file in the session's directory.
  EXPECT_EQ(session.directory().names(), std::vector<std::string>{});
}

TEST(Terminal, StandardInputThatIsNoTerminalIsRefused) {
  // Needs no tmux, so this test is not skipped without it.
  const ProgramResult result = runWithoutTerminal(kSolvek);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errorOutput.find("standard input is not a terminal"), std::string::npos)
      << result.errorOutput;
}

TEST(Terminal, TerminalTypesThatCannotShowTheScreenEndWithAClearMessage) {
  SKIP_WITHOUT_TMUX();
  const struct {
    std::string term;
    std::string message;
  } cases[] = {
      {"dumb", "solvek: the terminal type \"dumb\" cannot position the cursor"},
      {"", "solvek: TERM is not set"},
      {"no-such-terminal", "solvek: the terminal type \"no-such-terminal\" is not known here"},
  };
  for (const auto& c : cases) {
    TmuxSession session(kSolvek, c.term);
    EXPECT_EQ(session.waitForExit(), 1) << c.term;
    const PaneText rows = session.transcript();
    // Searching backwards from position 0 can match at the start alone, so the message must begin
    // the row but may go on after it.
    EXPECT_EQ(rows[0].rfind(c.message, 0), 0u) << session.dump();
    // One message and nothing drawn: no colours, nothing else on screen.
    for (const auto& row : session.cells()) {
      for (const PaneCell& cell : row) {
        // -1 stands for a cell whose colour was never set.
        EXPECT_TRUE(cell.foreground == -1 && cell.background == -1 && !cell.reverse) << c.term;
      }
    }
    EXPECT_EQ(joinedRows(rows).find("S O L V E K"), std::string::npos);
  }
}

// SIGSEGV stands for a crash: the terminal is restored and the signal goes on.
TEST(Terminal, EndSignalsAndCrashesRestoreTheTerminalAndGiveTheSignalStatus) {
  SKIP_WITHOUT_TMUX();
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGSEGV}) {
    TmuxSession session(reportingCommand(kSolvek));
    ASSERT_TRUE(session.waitFor(titleShown)) << session.dump();
    const int program = session.programPid();
    // kill() with 0 would signal the test's own process group and with a negative number another
    // group, so the test must stop here without a real process id.
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, signalNumber), 0);

    // Shells report a program ended by a signal as 128 plus its number, which makes 143 for
    // SIGTERM (15).
    const std::string status = "exit status " + std::to_string(128 + signalNumber);
    ASSERT_TRUE(session.waitForText(status)) << session.dump();
    // This wait also ends on "-icanon"; it makes sure that the modes have been printed, and the
    // word checks below decide which they are.
    ASSERT_TRUE(session.waitForText("icanon")) << session.dump();
    const std::vector<std::string> modes = words(session.transcript());
    EXPECT_TRUE(contains(modes, "icanon") && contains(modes, "echo")) << session.dump();
    EXPECT_FALSE(contains(modes, "-icanon") || contains(modes, "-echo")) << session.dump();
  }
}

// The notice drops keys, keeps the screen and what was typed for when the terminal is
// large enough again, and Esc there ends the run as the user asked: the open sheet saved,
// the terminal restored, status 0.
TEST(Terminal, ASmallerTerminalShowsANoticeWithItsWayOutAndKeepsTheScreen) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(reportingCommand(kSolvek));
  ASSERT_TRUE(session.waitFor(titleShown)) << session.dump();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
  for (const char* text : {"DAVIS", "38.5", "60", "79"}) {
    session.sendText(text);
    session.sendKeys({"Down"});
  }
  ASSERT_TRUE(session.waitForText("79")) << session.dump();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitForText("SPREADSHEET FOR SITE: DAVIS")) << session.dump();
  session.sendText("7");
  // The typed 7 is shown with one decimal once the cell is redrawn. The snapshot below has to wait
  // for that, or it would not be the screen to return to.
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return rows[6].find("    7.0") != std::string::npos;
  })) << session.dump();
  const PaneText before = session.text();

  session.resize(70, 20);
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    // The notice is wrapped at whole words: the first row has 68 characters, and " to" would make
    // it 71 in a terminal of 70.
    return rows[0] == "SOLVEK needs 80x24; this terminal is 70x20. Enlarge it, or press Esc" &&
           rows[1] == "to quit.";
  })) << session.dump();
  EXPECT_EQ(joinedRows(session.text()).find("SPREADSHEET"), std::string::npos);
  // No cursor is shown while the notice is up.
  EXPECT_EQ(session.cursor(), std::nullopt);
  // Typed under the notice and to be dropped; if it reached the sheet, the comparison with the
  // earlier screen would fail.
  session.sendText("5");

  session.resize(80, 25);
  ASSERT_TRUE(session.waitFor([&](const PaneText& rows) { return rows == before; }))
      << session.dump();

  // One column too few is enough for the notice, however many rows there are.
  session.resize(79, 30);
  ASSERT_TRUE(session.waitForText("this terminal is 79x30")) << session.dump();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("exit status 0")) << session.dump();
  ASSERT_TRUE(session.waitForText("icanon")) << session.dump();
  const std::vector<std::string> modes = words(session.transcript());
  EXPECT_TRUE(contains(modes, "icanon") && contains(modes, "echo")) << session.dump();
  EXPECT_FALSE(session.alternateScreen());
  // The saved sheet has the 7 as its first value and -99 after it, so the entry typed before the
  // notice was kept and the 5 was not.
  EXPECT_NE(session.directory().read("DAVIS.KTD").find("79\r\nEnglish\r\n 7 \r\n-99 \r\n"),
            std::string::npos);
}

// Every key of the keys table as tmux sends it, under each terminal type the
// program must know: Home, End, PgUp, PgDn, Ins, Del, the arrows, F1-F10,
// Enter, Backspace (as 127 and as Ctrl-H), Ctrl-C.
TEST(Terminal, EveryKeyArrivesAsItsKeyCodeUnderEachTerminalType) {
  SKIP_WITHOUT_TMUX();
  const std::vector<std::string> keys = {
      "Home", "End", "PPage", "NPage", "IC", "DC", "Up", "Down", "Left",  "Right",  "F1",  "F2",
      "F3",   "F4",  "F5",    "F6",    "F7", "F8", "F9", "F10",  "Enter", "BSpace", "C-h", "C-c"};
  // One code for each key above, in the same order. BSpace and C-h both arrive as 8, and C-c
  // arrives as the key 3 instead of ending the program.
  const std::string codes =
      "327 335 329 337 338 339 328 336 331 333 315 316 317 318 319 320 321 322 323 324 13 8 8 3 ";
  for (const std::string term : {"xterm-256color", "screen-256color", "tmux-256color", "linux"}) {
    TmuxSession session(kKeyEcho, term);
    ASSERT_TRUE(session.waitForText("key_echo ready")) << term;
    session.sendKeys(keys);
    // Waiting here keeps the Esc sent next apart from the keys before it, and the q is held back
    // until 27 is shown, since bytes close behind an Esc can be taken as part of one key's
    // sequence.
    EXPECT_TRUE(session.waitForText(codes)) << term << "\n" << session.dump();
    // A lone Esc is a key of its own once nothing follows it.
    session.sendKeys({"Escape"});
    EXPECT_TRUE(session.waitForText(codes + "27 ")) << term << "\n" << session.dump();
    session.sendKeys({"q"});
    EXPECT_EQ(session.waitForExit(), 0) << term;
  }
}

TEST(Terminal, Latin1CharactersAreTypedAndShownInOneColumn) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kKeyEcho);
  ASSERT_TRUE(session.waitForText("key_echo ready"));
  // Bytes 0xE9 0x01 0xFF 0x7F: shown as é and ÿ, the others as one placeholder.
  EXPECT_EQ(session.text()[1], "[\u00e9?\u00ff?]");
  // The euro sign between the two letters is not in Latin-1 and gives no code, so 120 for the x
  // follows directly on 233.
  session.sendText("\u00e9\u20acx");
  EXPECT_TRUE(session.waitForText("233 120 ")) << session.dump();
}

}  // namespace
}  // namespace solvek::testing

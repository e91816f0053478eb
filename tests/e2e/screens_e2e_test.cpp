// A user's day at the real terminal: a site typed and opened, a forecast day typed and
// saved, the file manager copying and deleting, and a hang-up that must lose nothing.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "e2e/tmux_session.hpp"
#include "support/site_files.hpp"

namespace solvek::testing {
namespace {

const std::string kSolvek = SOLVEK_BINARY;

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

struct SiteTyped {
  bool metric;
  std::string name;
  std::string latitude;
  std::string elevation;
  std::string windSensorHeight;
};

// The file a new site gets: its texts, its units word, 120 missing values.
std::string newSiteFile(const SiteTyped& site) {
  return testing::newSiteFile(site.latitude, site.elevation, site.windSensorHeight,
                              site.metric ? "metric" : "English");
}

std::vector<std::string> fileLines(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < file.size();) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool spreadsheetShown(const PaneText& rows, const std::string& name) {
  return rows[1].find("ETo FORECAST INPUT SPREADSHEET FOR SITE: " + name) != std::string::npos;
}

// From the title screen: types the site on the menu and opens its spreadsheet with F1.
void openSite(TmuxSession& session, const SiteTyped& site) {
  ASSERT_TRUE(session.waitForText("Press <Ret> to continue")) << session.dump();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
  if (site.metric) {
    session.sendKeys({"F8"});
    ASSERT_TRUE(session.waitForText("Elevation (meters)")) << session.dump();
  }
  for (const std::string* text :
       {&site.name, &site.latitude, &site.elevation, &site.windSensorHeight}) {
    session.sendText(*text);
    session.sendKeys({"Down"});
  }
  ASSERT_TRUE(session.waitForText(site.windSensorHeight)) << session.dump();
  session.sendKeys({"F1"});
  ASSERT_TRUE(session.waitFor([&](const PaneText& rows) {
    return spreadsheetShown(rows, site.name);
  })) << session.dump();
}

// Types the cells of the first day row, each followed by Enter (which moves right).
void typeFirstRow(TmuxSession& session, const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    session.sendText(cell);
    session.sendKeys({"Enter"});
  }
}

const SiteTyped kMetricSite{true, "DAVIS", "38.5", "18", "200"};
const SiteTyped kEnglishSite{false, "DAVISE", "38.5", "60", "79"};

TEST(Screens, ANewMetricSiteIsOnDiskWithItsTextsAndMissingValues) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  openSite(session, kMetricSite);
  EXPECT_EQ(session.directory().read("DAVIS.KTD"), newSiteFile(kMetricSite));
}

TEST(Screens, ATypedDayShowsItsEtoAndEscSavesIt) {
  SKIP_WITHOUT_TMUX();
  struct Case {
    SiteTyped site;
    std::vector<std::string> row;
    std::string eto;  // PEN and HARG as the row shows them
    float penman;     // as the file holds them
    float hargreaves;
  };
  const Case cases[] = {
      {kMetricSite,
       {"7", "1", "32", "14", "80", "30", "2", "10"},
       "    6.8    6.8",
       6.764f,
       6.770f},
      {kEnglishSite,
       {"7", "1", "89.6", "57.2", "80", "30", "4.48", "10"},
       "   0.27   0.27",
       0.2663f,
       0.2665f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site.name);
    TmuxSession session(kSolvek);
    openSite(session, c.site);
    typeFirstRow(session, c.row);
    ASSERT_TRUE(session.waitFor([&](const PaneText& rows) {
      return rows[6].find(c.eto) != std::string::npos;
    })) << session.dump();

    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
    const std::vector<std::string> lines =
        fileLines(session.directory().read(c.site.name + ".KTD"));
    ASSERT_EQ(lines.size(), 124u);
    // The four site lines, then row 1: the typed cells and the two ETo values.
    const std::vector<std::string> expected = fileLines(newSiteFile(c.site));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              std::vector<std::string>(expected.begin(), expected.begin() + 4));
    for (std::size_t cell = 0; cell < c.row.size(); ++cell) {
      EXPECT_EQ(lines[4 + cell], " " + c.row[cell] + " ");
    }
    EXPECT_NEAR(std::stof(lines[12]), c.penman, c.penman * 2e-4f);
    EXPECT_NEAR(std::stof(lines[13]), c.hargreaves, c.hargreaves * 2e-4f);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 14, lines.end()),
              std::vector<std::string>(expected.begin() + 14, expected.end()));
  }
}

TEST(Screens, TheFileManagerListsCopiesAndDeletesSiteFiles) {
  SKIP_WITHOUT_TMUX();
  TmuxSession session(kSolvek);
  openSite(session, kMetricSite);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
  // A second site, named over the first.
  session.sendKeys({"DC"});
  session.sendText("FRESNO");
  session.sendKeys({"Down"});
  session.sendText("36.8");
  session.sendKeys({"Down"});
  session.sendText("94");
  session.sendKeys({"Down"});
  session.sendText("200");
  session.sendKeys({"Down", "F1"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return spreadsheetShown(rows, "FRESNO");
  })) << session.dump();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();

  session.sendKeys({"F3"});
  ASSERT_TRUE(session.waitForText("F10 - delete file")) << session.dump();
  const std::string listing = joinedRows(session.text());
  EXPECT_NE(listing.find("DAVIS   .KTD"), std::string::npos) << session.dump();
  EXPECT_NE(listing.find("FRESNO  .KTD"), std::string::npos) << session.dump();
  EXPECT_NE(listing.find("Bytes free"), std::string::npos) << session.dump();

  session.sendKeys({"F5"});
  ASSERT_TRUE(session.waitForText("Enter the filename to copy.")) << session.dump();
  session.sendText("DAVIS");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("To: ")) << session.dump();
  session.sendText("COPY1");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("Correct (Y/N)? ")) << session.dump();
  session.sendKeys({"y"});
  ASSERT_TRUE(session.waitForText("COPY1   .KTD")) << session.dump();
  EXPECT_EQ(session.directory().read("COPY1.KTD"), session.directory().read("DAVIS.KTD"));

  session.sendKeys({"F10"});
  ASSERT_TRUE(session.waitForText("Filename to delete: ")) << session.dump();
  session.sendText("COPY1");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("Erace (Y/N)? ")) << session.dump();
  session.sendKeys({"Y"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return joinedRows(rows).find("COPY1") == std::string::npos &&
           joinedRows(rows).find("F10 - delete file") != std::string::npos;
  })) << session.dump();
  EXPECT_FALSE(session.directory().exists("COPY1.KTD"));
  EXPECT_TRUE(session.directory().exists("DAVIS.KTD"));

  session.sendKeys({"Escape"});
  EXPECT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
}

TEST(Screens, AHangUpOnTheSpreadsheetSavesWhatWasTypedAndRestoresTheTerminal) {
  SKIP_WITHOUT_TMUX();
  // The program runs under a shell that reports the terminal's modes after it ends.
  TmuxSession session(reportingCommand(kSolvek));
  openSite(session, kMetricSite);
  typeFirstRow(session, {"7", "1", "32", "14", "80"});
  ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
    return rows[6].find("80.0") != std::string::npos;
  })) << session.dump();

  const int program = session.programPid();
  ASSERT_GT(program, 0);
  ASSERT_EQ(::kill(program, SIGHUP), 0);
  ASSERT_TRUE(session.waitForText("exit status " + std::to_string(128 + SIGHUP))) << session.dump();
  ASSERT_TRUE(session.waitForText("icanon")) << session.dump();

  const std::string modes = " " + joinedRows(session.transcript()) + " ";
  EXPECT_NE(modes.find(" icanon "), std::string::npos) << session.dump();
  EXPECT_EQ(modes.find(" -icanon "), std::string::npos) << session.dump();
  EXPECT_EQ(modes.find(" -echo "), std::string::npos) << session.dump();
  EXPECT_NE(
      session.directory().read("DAVIS.KTD").find(" 7 \r\n 1 \r\n 32 \r\n 14 \r\n 80 \r\n-99 \r\n"),
      std::string::npos);
}

// A second SOLVEK on the same site: it opens DAVIS from the first one's directory, types
// a day of its own and saves it with Esc while the first still has the sheet open.
void saveFromASecondRun(const TmuxSession& first) {
  TmuxSession second("cd '" + first.directory().path() + "' && " + kSolvek);
  ASSERT_TRUE(second.waitForText("Press <Ret> to continue")) << second.dump();
  second.sendKeys({"Enter"});
  ASSERT_TRUE(second.waitForText("SITE DESCRIPTION MENU")) << second.dump();
  second.sendText(kMetricSite.name);
  second.sendKeys({"Down"});
  ASSERT_TRUE(second.waitForText("metric")) << second.dump();
  second.sendKeys({"F1"});
  ASSERT_TRUE(second.waitFor([](const PaneText& rows) {
    return spreadsheetShown(rows, kMetricSite.name);
  })) << second.dump();
  typeFirstRow(second, {"9"});
  second.sendKeys({"Escape"});
  ASSERT_TRUE(second.waitForText("SITE DESCRIPTION MENU")) << second.dump();
}

TEST(Screens, TwoRunsOnOneSiteLoseNeitherVersion) {
  SKIP_WITHOUT_TMUX();
  const std::string theirs = " 9 \r\n-99 \r\n";  // month 9, then nothing
  const std::string ours = " 7 \r\n 1 \r\n 32 \r\n";
  for (const std::string answer : {"y", "n", "hang-up"}) {
    SCOPED_TRACE(answer);
    TmuxSession session(kSolvek);
    openSite(session, kMetricSite);
    saveFromASecondRun(session);
    if (HasFatalFailure()) return;
    typeFirstRow(session, {"7", "1", "32"});
    ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
      return rows[6].find("32.0") != std::string::npos;
    })) << session.dump();
    const TempDirectory& directory = session.directory();

    if (answer == "hang-up") {
      ASSERT_EQ(::kill(session.programPid(), SIGHUP), 0);
      ASSERT_TRUE(session.waitForExit()) << session.dump();
      EXPECT_NE(directory.read("DAVIS.KTD").find(theirs), std::string::npos);
      EXPECT_NE(directory.read("DAVIS.KTD.CONFLICT").find(ours), std::string::npos);
      continue;
    }
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitForText("DAVIS.KTD was changed on disk.  Overwrite it?"))
        << session.dump();
    EXPECT_NE(directory.read("DAVIS.KTD").find(theirs), std::string::npos);
    session.sendKeys({answer});
    ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
    EXPECT_NE(directory.read("DAVIS.KTD").find(answer == "y" ? ours : theirs), std::string::npos);
    EXPECT_FALSE(directory.exists("DAVIS.KTD.CONFLICT"));
  }
}

// With eight colours the bright white of the default settings is lost, and with none there
// are no colours at all; the reverse bars must still stand out from normal text.
TEST(Screens, ReverseTextStaysDistinctWithEightColoursAndWithNone) {
  SKIP_WITHOUT_TMUX();
  for (const std::string term : {"linux", "vt100"}) {
    SCOPED_TRACE(term);
    TmuxSession session(kSolvek, term);
    ASSERT_TRUE(session.waitForText("Press <Ret> to continue")) << session.dump();
    const PaneCells cells = session.cells();
    const auto looks = [&](int row, int column) {
      const PaneCell& cell =
          cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      return std::tuple(cell.background, cell.reverse);  // what a blank cell shows
    };
    // Row 2 from column 10 is the reverse title bar; columns 1 to 9 are normal, and so
    // are the words of row 23 around the reverse "<Ret>".
    EXPECT_NE(looks(2, 10), looks(2, 5)) << session.dump();
    EXPECT_NE(looks(23, 18), looks(23, 12)) << session.dump();
  }
}

}  // namespace
}  // namespace solvek::testing

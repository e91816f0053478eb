/*
 * Drives the directory editor with scripted keys and checks what it leaves on the screen, in the
 * settings and on the drive. Some tests call changeDirectory directly, while others enter it with
 * F1 through the file manager and so also see the listing drawn afterwards. When a script runs
 * out, the next wait throws InputClosed, which freezes the screen in mid-edit for inspection; a
 * direct call that returns means a directory was settled. An accepted text is probed first and
 * saved to "ETODIR" second, and failure of either step opens the editor again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/settings_file.hpp"
#include "screens/file_manager/directory_change.hpp"
#include "screens/file_manager/file_manager_machine.hpp"
#include "support/grid.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::DiskOperation;
using testing::FileManagerMachine;
using testing::fullRow;
using testing::kKeyLegend;
using testing::screenDump;

// Fills all 80 columns, so it is compared with the row without padding by fullRow.
constexpr const char* kPrompt =
    "         Press Ret to continue or edit directory name and press Ret             ";

// The exact bytes expected in the file: the directory unquoted on the first line, then the numbers
// of settings these tests leave unchanged, with each line ended by a carriage return and line
// feed.
std::string settingsFileFor(const std::string& directory) {
  return directory + "\r\n 0 \r\n 15 \r\n 0 \r\n";
}

TEST(DirectoryEditor, ShowsTheDirectoryAndItsPromptInReverse) {
  FileManagerMachine files("C:\\DATA\\");
  files.keyboard.add({kF1});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.console.text(1, 1, 11), "Directory: ");
  // fullRow pads the text with blanks, so the first 20 columns also prove that nothing else is
  // left in the field.
  EXPECT_EQ(files.console.text(1, 12, 20), fullRow("C:\\DATA\\").substr(0, 20));
  EXPECT_TRUE(coloursAre(files.console, 1, 12, 20, 0, 15));
  EXPECT_EQ(files.console.rowText(23), kPrompt);
  EXPECT_TRUE(coloursAre(files.console, 23, 1, 80, 0, 15));
  EXPECT_EQ(files.beeps(), 1);
}

TEST(DirectoryEditor, EditsTheTextByKey) {
  // Del empties the whole field, while Backspace takes one character off the end. The last case
  // shows the limit of 20: "C:\" and the 17 letters A to Q fit, and R to Z are dropped.
  const struct {
    std::vector<testing::ScriptedKeyboard::Entry> keys;
    const char* field;
  } cases[] = {
      {{"AB"}, "C:\\DATA\\AB"},
      {{kDel}, ""},
      {{kBackspace}, "C:\\DATA"},
      {{kDel, "AB", kBackspace, kBackspace, "C"}, "C"},
      {{kUp, kF5, kF10, kHome, kEnd}, "C:\\DATA\\"},
      // No cancel key: Esc is a character like any other.
      {{kEsc}, "C:\\DATA\\\x1b"},
      {{kDel, "C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "C:\\ABCDEFGHIJKLMNOPQ"},
  };
  for (const auto& c : cases) {
    FileManagerMachine files("C:\\DATA\\");
    for (const auto& key : c.keys)
      files.keyboard.add({key});
    // No case presses Enter, so the editor is still waiting when the keys run out, and the
    // settings must still hold the old directory.
    EXPECT_THROW(changeDirectory(files.platform, files.settings), InputClosed);
    EXPECT_EQ(files.console.text(1, 12, 20), testing::fullRow(c.field).substr(0, 20)) << c.field;
    EXPECT_TRUE(coloursAre(files.console, 1, 12, 20, 0, 15));
    EXPECT_EQ(files.settings.workingDirectory, "C:\\DATA\\");
  }
}

TEST(DirectoryEditor, AcceptsATextWithoutSpacesEndingInASeparatorAndSavesIt) {
  // The separator is added after the limit of 20 has been applied to typing, so the last case
  // gives 21 characters. An empty field becomes a lone separator, and a closing "/" counts as a
  // separator, so none is added to it.
  const struct {
    std::vector<testing::ScriptedKeyboard::Entry> keys;
    const char* directory;
  } cases[] = {
      {{kEnter}, "C:\\DATA\\"},
      {{kDel, kEnter}, "\\"},
      {{kDel, "C:\\MY DATA", kEnter}, "C:\\MYDATA\\"},
      {{kBackspace, kEnter}, "C:\\DATA\\"},
      {{kDel, "C:/MYDATA/", kEnter}, "C:/MYDATA/"},
      {{kDel, "C:\\ABCDEFGHIJKLMNOPQRSTU", kEnter}, "C:\\ABCDEFGHIJKLMNOPQ\\"},
  };
  for (const auto& c : cases) {
    FileManagerMachine files("C:\\DATA\\");
    // The typed directories must exist, or the probe would fail and the editor would wait for more
    // keys instead of returning.
    files.drive.makeDirectory("DATA");
    files.drive.makeDirectory("MYDATA");
    files.drive.makeDirectory("ABCDEFGHIJKLMNOPQ");
    for (const auto& key : c.keys)
      files.keyboard.add({key});
    changeDirectory(files.platform, files.settings);
    EXPECT_EQ(files.settings.workingDirectory, c.directory);
    EXPECT_EQ(files.drive.read("ETODIR"), settingsFileFor(c.directory));
    // Shown in normal colours, cut to the field; used whole.
    EXPECT_EQ(files.console.text(1, 12, 20), fullRow(c.directory).substr(0, 20)) << c.directory;
    EXPECT_TRUE(coloursAre(files.console, 1, 12, 20, 15, 0));
    EXPECT_EQ(files.beeps(), 1);
    EXPECT_EQ(files.keyboard.remaining(), 0u);
  }
}

TEST(DirectoryEditor, ProbesBesideAUsersOwnCopyFileAndWritesOnlyTheSettings) {
  FileManagerMachine files("C:\\");
  files.drive.makeDirectory("DATA");
  files.drive.write("DATA/COPY", "my own notes\r\n");
  files.keyboard.add({kDel, "C:\\DATA", kEnter});
  changeDirectory(files.platform, files.settings);
  // "C:\" is the root of the test drive, so this path names the same place as "DATA/COPY" above.
  // The user's file already has the probed name, which is why a write or removal there would lose
  // data.
  EXPECT_EQ(files.drive.pathsOf(DiskOperation::Probe), std::vector<std::string>{"C:\\DATA\\COPY"});
  EXPECT_EQ(files.drive.pathsOf(DiskOperation::Write), std::vector<std::string>{"ETODIR"});
  EXPECT_TRUE(files.drive.pathsOf(DiskOperation::Remove).empty());
  // Comparing the whole drive also catches a leftover file under a name the test did not foresee.
  EXPECT_EQ(files.drive.files(),
            (std::map<std::string, std::string>{{"DATA/COPY", "my own notes\r\n"},
                                                {"ETODIR", settingsFileFor("C:\\DATA\\")}}));
}

// Every directory that passes its test is saved in a form that reads back as it was; a
// quote would end its line in "ETODIR" early, so the editor refuses it like the menu.
TEST(DirectoryEditor, RefusesAQuoteSoThatTheSavedDirectoryReadsBack) {
  // In the second case A"BC" becomes ABC with two refused quotes, making three beeps with the
  // opening one. The comma is kept, so it must survive the reading back too.
  const struct {
    const char* typed;
    int quotes;  // each one beeps and is left out
  } cases[] = {{"\"ABC", 1}, {"A\"BC\"", 2}, {"A,BC", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    FileManagerMachine files("C:\\");
    files.drive.makeDirectory("ABC");
    files.drive.makeDirectory("A,BC");
    files.keyboard.add({kDel, std::string_view(c.typed), kEnter});
    changeDirectory(files.platform, files.settings);

    EXPECT_EQ(files.beeps(), 1 + c.quotes);
    ProgramSettings loaded;
    loadSettings(files.drive, loaded);
    EXPECT_EQ(loaded.workingDirectory, files.settings.workingDirectory);
    // This value comes after the directory in the file, so it checks that the directory took up
    // its own line and no more.
    EXPECT_EQ(loaded.foregroundColour, 15);
    EXPECT_EQ(files.settings.workingDirectory.find('"'), std::string::npos);
  }
}

TEST(DirectoryEditor, DrawsTheListingOfTheNewDirectoryAfterwards) {
  FileManagerMachine files;
  files.drive.makeDirectory("DATA");
  files.drive.write("DATA/SITE1.KTD", "");
  // No Del here: "DATA" is added to the "C:\" already in the field and gives "C:\DATA\".
  files.keyboard.add({kF1, "DATA", kEnter});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.console.rowText(1), fullRow("Directory: C:\\DATA\\"));
  EXPECT_EQ(files.console.rowText(2), fullRow("SITE1   .KTD      "));
  EXPECT_EQ(files.console.rowText(23), kKeyLegend);
}

TEST(DirectoryEditor, EditsAFailedDirectoryAgainAfterTwoBeeps) {
  FileManagerMachine files;
  files.keyboard.add({kDel, "C:\\NOPE", kEnter});
  EXPECT_THROW(changeDirectory(files.platform, files.settings), InputClosed);
  // One beep for opening the editor and two for the failure.
  EXPECT_EQ(files.beeps(), 3);
  // The failed directory is already in the settings while it is edited again; only F10 puts the
  // previous one back.
  EXPECT_EQ(files.settings.workingDirectory, "C:\\NOPE\\");
  EXPECT_EQ(files.console.text(1, 12, 20), fullRow("C:\\NOPE\\").substr(0, 20));
  EXPECT_TRUE(coloursAre(files.console, 1, 12, 20, 0, 15));
  EXPECT_EQ(files.console.rowText(23),
            fullRow(" Cannot write there: edit and press Ret, or F10 keeps C:\\"));
  EXPECT_TRUE(coloursAre(files.console, 23, 1, 80, 0, 15));
  // The probe comes before the save, so a directory that fails it never reaches the file.
  EXPECT_FALSE(files.drive.exists("ETODIR"));

  // A directory that passes is taken as usual.
  files.drive.makeDirectory("GOOD");
  // This second call starts from the failed text left in the settings, so Del clears it first.
  files.keyboard.add({kDel, "GOOD", kEnter});
  changeDirectory(files.platform, files.settings);
  EXPECT_EQ(files.settings.workingDirectory, "GOOD\\");
  EXPECT_EQ(files.drive.read("ETODIR"), settingsFileFor("GOOD\\"));
}

TEST(DirectoryEditor, F10AfterAFailureKeepsThePreviousDirectoryUnsaved) {
  FileManagerMachine files("C:\\DATA\\");
  files.drive.makeDirectory("DATA");
  files.drive.write("DATA/SITE1.KTD", "");
  // The "X" is typed after the failure, to show that F10 drops further edits along with the failed
  // text.
  files.keyboard.add({kF1, kDel, "C:\\NOPE", kEnter, "X", kF10});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.settings.workingDirectory, "C:\\DATA\\");
  EXPECT_FALSE(files.drive.exists("ETODIR"));
  EXPECT_EQ(files.console.rowText(1), fullRow("Directory: C:\\DATA\\"));
  EXPECT_EQ(files.console.rowText(2), fullRow("SITE1   .KTD      "));
  EXPECT_EQ(files.console.rowText(23), kKeyLegend);
}

TEST(DirectoryEditor, SaysWhenTheSettingsCannotBeSavedAndOffersTheWayBack) {
  for (const bool takeTheWayBack : {false, true}) {
    FileManagerMachine files("C:\\DATA\\");
    files.drive.makeDirectory("ETODIR");  // no file can take its place
    // Del and Enter give "\", the root, which passes the probe, so the failure comes from the save
    // alone.
    files.keyboard.add({kDel, kEnter});
    if (takeTheWayBack) {
      files.keyboard.add({kF10});
      changeDirectory(files.platform, files.settings);
      EXPECT_EQ(files.settings.workingDirectory, "C:\\DATA\\");
      continue;
    }
    EXPECT_THROW(changeDirectory(files.platform, files.settings), InputClosed);
    EXPECT_EQ(files.beeps(), 3);
    // The new directory stays in the settings although it was not saved, until the user edits it
    // or presses F10.
    EXPECT_EQ(files.settings.workingDirectory, "\\");
    EXPECT_EQ(files.console.rowText(23),
              fullRow(" Cannot save ETODIR: edit and press Ret, or F10 keeps C:\\DATA\\"))
        << screenDump(files.console);
  }
}

TEST(DirectoryEditor, CutsALongPreviousDirectoryToTheRow) {
  // The message before the directory takes 54 columns, leaving 26 of the 80. The 42 characters
  // here are therefore cut to 25 and a "~".
  const std::string previous = "/" + std::string(40, 'x') + "/";
  FileManagerMachine files(previous);
  files.keyboard.add({kEnter});
  EXPECT_THROW(changeDirectory(files.platform, files.settings), InputClosed);
  const std::string row = files.console.rowText(23);
  EXPECT_EQ(
      row, " Cannot write there: edit and press Ret, or F10 keeps " + previous.substr(0, 25) + "~");
}

}  // namespace
}  // namespace solvek

/*
 * Runs the site file copy from F5 in the file manager, or by a direct call, against a disk in
 * memory. A round prompts for the source, then the destination, then a confirmation, and the names
 * are judged and the files touched only after a yes. A refused or failed copy starts a new round,
 * and since each round opens with one beep, a count of two means that the copy began again.
 * Scripts that stop early end in InputClosed, which keeps the screen as it was at that moment. A
 * successful copy returns to the listing.
 */
#include "screens/file_manager/site_file_copy.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "core/file_text.hpp"
#include "screens/file_manager/file_manager_machine.hpp"
#include "support/forwarding_disk.hpp"
#include "support/grid.hpp"

namespace solvek::testing {
namespace {

using Keys = std::vector<ScriptedKeyboard::Entry>;

// Each line already ends in CR LF, so a copy must equal this text byte for byte, including the
// spaces around the 4.
constexpr const char* kSite1 = "38.5N\r\n120\r\n200\r\nEnglish\r\n 4 \r\n";
// Differs from kSite1, so a test can tell an untouched destination from a replaced one.
constexpr const char* kOldSite2 = "12\r\n0\r\n79\r\nEnglish\r\n";

// A file manager on C:\DATA\ with SITE1.KTD in it.
struct CopyMachine : FileManagerMachine {
  // The setup writes through drive, the memory disk underneath, and so adds nothing to the calls
  // counted by the faulty disk on top of it.
  CopyMachine() : FileManagerMachine("C:\\DATA\\") {
    drive.makeDirectory("DATA");
    drive.write("DATA/SITE1.KTD", kSite1);
  }
};

// CR LF counts as one line end, but LF CR counts as two, so "A\n\r" becomes a line A and an empty
// line. A last line without an end gets one, while empty contents stay empty instead of becoming
// one blank line.
TEST(SiteFileLines, EndEveryLineWithCarriageReturnAndLineFeed) {
  const struct {
    const char* contents;
    const char* copy;
  } cases[] = {
      {"", ""},
      {"A\r\nB\r\n", "A\r\nB\r\n"},
      {"A\nB\rC\r\n\r\nD", "A\r\nB\r\nC\r\n\r\nD\r\n"},
      {"\n", "\r\n"},
      {"A\n\r", "A\r\n\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(withFileLineEnds(c.contents), c.copy) << c.contents;
}

TEST(SiteFileCopy, AsksForBothNamesAndTheConfirmation) {
  CopyMachine files;
  // The script stops before an answer, so the question and both names are still on the screen when
  // the keyboard closes.
  files.keyboard.add({kF5, "SITE1", kEnter, "SITE2", kEnter});
  EXPECT_THROW(files.manager.run(), InputClosed);
  const Console& console = files.console;
  EXPECT_EQ(console.rowText(21), fullRow("Enter the filename to copy."));
  EXPECT_EQ(console.text(22, 1, 39), "From: C:\\DATA\\SITE1                    ");
  EXPECT_EQ(console.text(22, 40, 41), "To:  C:\\DATA\\SITE2                       ");
  EXPECT_EQ(console.rowText(23), fullRow("Correct (Y/N)? ")) << screenDump(console);
  // "From: " takes columns 1 to 6 and the name 13 more, which makes 19 cells. The second name
  // starts at column 45, after the five columns of "To:  ". Both fields are back in normal colours
  // once their editors have ended.
  EXPECT_TRUE(coloursAre(console, 22, 1, 19, 15, 0));
  EXPECT_TRUE(coloursAre(console, 22, 40, 4, 15, 0));
  EXPECT_TRUE(coloursAre(console, 22, 45, 13, 15, 0));
  EXPECT_EQ(files.beeps(), 1);
}

TEST(SiteFileCopy, CopiesLineForLineOnConfirmation) {
  // Enter counts as a yes here, just as Y in either case does.
  for (const KeyCode yes : {KeyCode{'Y'}, KeyCode{'y'}, kEnter}) {
    CopyMachine files;
    // The source mixes CR LF, LF and CR and has no end on its last line. The copy gets uniform
    // line ends, while the source must keep its own bytes.
    files.drive.write("DATA/SITE1.KTD", "38.5N\r\n120\n200\rEnglish");
    files.keyboard.add({kF5, "SITE1", kEnter, "SITE2", kEnter, yes, kEsc});
    EXPECT_EQ(files.manager.run(), Step::SiteMenu);
    EXPECT_EQ(files.drive.read("DATA/SITE2.KTD"), "38.5N\r\n120\r\n200\r\nEnglish\r\n");
    EXPECT_EQ(files.drive.read("DATA/SITE1.KTD"), "38.5N\r\n120\n200\rEnglish");
    EXPECT_EQ(files.beeps(), 1);
  }
}

TEST(SiteFileCopy, DrawsTheListingWithTheCopyAfterwards) {
  CopyMachine files;
  // No Esc follows the Y, so the run ends while the manager waits for a key with the redrawn
  // listing in view.
  files.keyboard.add({kF5, "SITE1", kEnter, "SITE2", kEnter, "Y"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  const std::string row2 = files.console.rowText(2);
  // The listing pads a name to eight characters before its extension, hence the three spaces after
  // SITE1.
  EXPECT_NE(row2.find("SITE1   .KTD      "), std::string::npos) << row2;
  EXPECT_NE(row2.find("SITE2   .KTD      "), std::string::npos) << row2;
  EXPECT_EQ(files.console.rowText(23), kKeyLegend);
  EXPECT_TRUE(rowIsBlank(files.console, 21));
}

TEST(SiteFileCopy, EndsANameAtThePointAndAddsTheExtensionOnce) {
  CopyMachine files;
  // The first point ends the source, the second ends the destination, and Y answers the question,
  // so no Enter is needed.
  files.keyboard.add({kF5, "SITE1.SITE2.Y"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.drive.names("DATA"), (std::vector<std::string>{"SITE1.KTD", "SITE2.KTD"}));
  EXPECT_EQ(files.drive.read("DATA/SITE2.KTD"), kSite1);
}

TEST(SiteFileCopy, NoStartsAgainAndEscLeavesWithoutCopying) {
  CopyMachine files;
  files.keyboard.add({kF5, "SITE1", kEnter, "SITE2", kEnter, "x", kF1, "N"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  // One beep for each of the two rounds: x and F1 are ignored at the question without a sound, and
  // N opens the second round.
  EXPECT_EQ(files.beeps(), 2);
  EXPECT_EQ(files.console.text(22, 1, 14), "From: C:\\DATA\\");
  EXPECT_TRUE(coloursAre(files.console, 22, 7, 8, 0, 15));

  // The exception abandoned the earlier round, so this direct call starts afresh at the source
  // prompt. Its Esc comes at the question, after both names are complete.
  files.keyboard.add({"SITE1", kEnter, "SITE2", kEnter, kEsc});
  copySiteFile(files.platform, files.settings);
  EXPECT_EQ(files.keyboard.remaining(), 0u);
  EXPECT_FALSE(files.drive.exists("DATA/SITE2.KTD"));
}

TEST(SiteFileCopy, AMissingSourceBeepsAndPromptsAgain) {
  CopyMachine files;
  // The source is not looked for when its name is entered: the script still reaches the
  // destination and the Y before the copy starts again.
  files.keyboard.add({kF5, "NOSUCH", kEnter, "SITE2", kEnter, "Y"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.beeps(), 2);
  EXPECT_EQ(files.console.rowText(21), fullRow("Enter the filename to copy."));
  EXPECT_EQ(files.console.text(22, 1, 14), "From: C:\\DATA\\");
  EXPECT_TRUE(coloursAre(files.console, 22, 7, 8, 0, 15));
  EXPECT_FALSE(files.drive.exists("DATA/SITE2.KTD"));

  files.keyboard.add({kEnter, kEnter, kEsc, kEsc});
  EXPECT_EQ(files.manager.run(), Step::SiteMenu);
  EXPECT_EQ(files.drive.names("DATA"), std::vector<std::string>{"SITE1.KTD"});
}

TEST(SiteFileCopy, AsksAgainForANameLongerThanThirtyCharacters) {
  const std::string tooLong(23, 'L');  // after "C:\DATA\": 31 characters
  {
    CopyMachine files;
    files.keyboard.add({kF5, std::string_view(tooLong), kEnter});
    EXPECT_THROW(files.manager.run(), InputClosed);
    // A source that is too long is thrown away, and the prompt reopens with the directory alone.
    EXPECT_EQ(files.console.text(22, 7, 29), fullRow("C:\\DATA\\").substr(0, 29));
    EXPECT_TRUE(coloursAre(files.console, 22, 7, 8, 0, 15));
  }
  // A destination that is too long is kept for editing, unlike a source. The first pass checks the
  // reopened field, and the second shortens the name and completes the copy.
  for (const bool shortened : {false, true}) {
    CopyMachine files;
    files.keyboard.add({kF5, "SITE1", kEnter, std::string_view(tooLong), kEnter});
    if (shortened) {
      // One character less is short enough.
      files.keyboard.add({kBackspace, kEnter, "Y", kEsc});
      EXPECT_EQ(files.manager.run(), Step::SiteMenu);
      // Backspace turns 31 characters into 30, the longest accepted name, which leaves 22 of the
      // 23 letters.
      EXPECT_EQ(files.drive.read("DATA/" + tooLong.substr(1) + ".KTD"), kSite1);
      continue;
    }
    EXPECT_THROW(files.manager.run(), InputClosed);
    // The 36 cells are the five of "To:  " and the 31 characters of the name that was kept.
    EXPECT_EQ(files.console.text(22, 40, 36), "To:  C:\\DATA\\" + tooLong);
    EXPECT_TRUE(coloursAre(files.console, 22, 45, 31, 0, 15));
  }
}

TEST(SiteFileCopy, RefusesToCopyASourceOntoItself) {
  // The same file is reached by its own name, by a name in another letter case, and through a
  // link. Comparing the typed texts would catch only the first.
  const struct {
    const char* destination;
    bool linked;
  } cases[] = {{"SITE1", false}, {"site1", false}, {"LINK", true}};
  for (const auto& c : cases) {
    CopyMachine files;
    if (c.linked) files.drive.makeLink("SITE1.KTD", "DATA/LINK.KTD");
    files.keyboard.add({kF5, "SITE1", kEnter, std::string_view(c.destination), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.beeps(), 2) << c.destination;
    EXPECT_EQ(files.console.rowText(21), fullRow("Enter the filename to copy."));
    EXPECT_EQ(files.drive.read("DATA/SITE1.KTD"), kSite1);
    // The refusal must come before any write, since writing to the destination would already
    // change the source.
    EXPECT_EQ(files.disk.calls(FaultyDisk::Operation::Write), 0) << c.destination;
  }
}

TEST(SiteFileCopy, AFailedCopyLeavesTheDestinationAsItWasAndStartsAgain) {
  const struct {
    FaultyDisk::Operation operation;
    int errorNumber;
    bool destinationExists;
  } cases[] = {
      {FaultyDisk::Operation::Write, ENOSPC, false},
      {FaultyDisk::Operation::Write, ENOSPC, true},
      {FaultyDisk::Operation::Read, EIO, false},
      {FaultyDisk::Operation::Read, EIO, true},
  };
  for (const auto& c : cases) {
    CopyMachine files;
    if (c.destinationExists) files.drive.write("DATA/SITE2.KTD", kOldSite2);
    // The first call of the chosen operation fails with this error number. It is armed after the
    // setup, so the failure falls in the copy itself.
    files.disk.failAt(c.operation, 1, c.errorNumber);
    files.keyboard.add({kF5, "SITE1", kEnter, "SITE2", kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    // Proves that the planned failure really happened, as the checks below could otherwise pass
    // for another reason.
    EXPECT_TRUE(files.disk.struck());
    // Two rounds and no third beep: these failures restart the copy without the device-error
    // dialog, so the script needs no key to close one.
    EXPECT_EQ(files.beeps(), 2);
    EXPECT_EQ(files.console.rowText(21), fullRow("Enter the filename to copy."));
    EXPECT_EQ(files.drive.exists("DATA/SITE2.KTD"), c.destinationExists);
    if (c.destinationExists) {
      EXPECT_EQ(files.drive.read("DATA/SITE2.KTD"), kOldSite2);
    }
    // Counting the names also catches a partial or temporary file left behind under some other
    // name.
    EXPECT_EQ(files.drive.names("DATA").size(), c.destinationExists ? 2u : 1u);
  }
}

// Names that differ only in letter case: the name exactly as typed, else the first in byte order.
TEST(SiteFileCopy, APlainNameMeansTheFileOpeningItWouldRead) {
  const struct {
    const char* source;
    const char* copied;
  } cases[] = {{"site1", "lower\r\n"}, {"Site1", kSite1}, {"SITE1", kSite1}};
  for (const auto& c : cases) {
    CopyMachine files;
    files.drive.write("DATA/site1.KTD", "lower\r\n");
    files.keyboard.add({std::string_view(c.source), kEnter, "COPY", kEnter, "Y"});
    copySiteFile(files.platform, files.settings);
    EXPECT_EQ(files.drive.read("DATA/COPY.KTD"), c.copied) << c.source;
  }
}

// Only a name can be typed after the directory ("." ends the editor), so the text left as
// the directory alone is the one that would reach the hidden file ".KTD".
TEST(SiteFileCopy, RefusesABlankSourceOrDestinationAndStartsAgain) {
  // The name only labels a failing case. The keys are those of the first round, up to its
  // confirmation.
  const struct {
    const char* name;
    Keys keys;
  } cases[] = {
      {"empty source", {kEnter, "NEW", kEnter, "Y"}},
      {"empty destination", {"SITE1", kEnter, kEnter, "Y"}},
      {"blank destination", {"SITE1", kEnter, "  ", kEnter, "Y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopyMachine files;
    files.drive.write("DATA/.KTD", "hidden\r\n");
    files.keyboard.add({kF5});
    for (const auto& key : c.keys)
      files.keyboard.add({key});
    // In the second round both names stay blank, and Esc at the question leaves before they are
    // judged. No third round starts, so the count stays at two beeps.
    files.keyboard.add({kEnter, kEnter, kEsc});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.beeps(), 2);
    EXPECT_EQ(files.drive.names("DATA"), (std::vector<std::string>{".KTD", "SITE1.KTD"}));
    EXPECT_EQ(files.drive.read("DATA/.KTD"), "hidden\r\n");
  }
}

// A copy makes only a name the menu could open: a wildcard, a character the menu refuses, a
// blank or a hidden name starts the copy again with its beep and makes nothing, so no file
// appears that a delete by its listed name would take for a pattern.
TEST(SiteFileCopy, RefusesADestinationNameTheMenuWouldRefuse) {
  // The names are typed after "C:\DATA\", so "D:Y" puts a colon inside the last part and does not
  // choose another drive. In ".X" the point already ends the name, so it is the bare directory
  // that is refused.
  for (const char* name : {"*", "S?", "A*B", "\"Q", "A<B", "A|B", " ", ".X", "C*:Y", "D:Y"}) {
    CopyMachine files;
    files.keyboard.add({kF5, "SITE1", kEnter, std::string_view(name), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.beeps(), 2) << name;
    EXPECT_EQ(files.console.rowText(21), fullRow("Enter the filename to copy.")) << name;
    EXPECT_EQ(files.drive.names("DATA"), std::vector<std::string>{"SITE1.KTD"}) << name;
  }
}

// The destination edited back to its drive letter and typed on, its directory too, is held
// to the same rule: "C*:Y", "C:\D?TA\Y", "CD:Y".
TEST(SiteFileCopy, RefusesAnEditedDestinationTheMenuWouldRefuse) {
  for (const char* name : {"*:Y", ":\\D?TA\\Y", "D:Y"}) {
    CopyMachine files;
    files.keyboard.add({kF5, "SITE1", kEnter});
    // Seven Backspaces take "C:\DATA\" down to "C". An eighth would end the editor instead of
    // erasing that last letter.
    for (int erased = 0; erased < 7; ++erased)  // ":\DATA\"
      files.keyboard.add({kBackspace});
    files.keyboard.add({std::string_view(name), kEnter, "Y"});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(files.beeps(), 2) << name;
    EXPECT_EQ(files.drive.names("DATA"), std::vector<std::string>{"SITE1.KTD"}) << name;
    // The root is checked too, because an edited directory could have sent the copy there.
    EXPECT_EQ(files.drive.names(), std::vector<std::string>{"DATA"}) << name;
  }
}

// Another run saves the destination between the copy's look at it and its replace: the copy
// is refused with the device-error dialog, and that run's version stays.
constexpr const char* kTheirs = "1\r\n2\r\n79\r\nEnglish\r\n 9 \r\n";

TEST(SiteFileCopy, NeverReplacesAVersionSavedSinceItLooked) {
  // Stands in for the other run: it saves its own version just before the guarded write is passed
  // on. The identity in known was taken earlier and no longer fits the file, so the write beneath
  // has to refuse.
  struct SavedMeanwhile : ForwardingDisk {
    using ForwardingDisk::ForwardingDisk;
    SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                       const std::optional<FileIdentity>& known) override {
      ForwardingDisk::writeFile(path, kTheirs);
      return ForwardingDisk::writeFileUnlessChanged(path, contents, known);
    }
  };
  CopyMachine files;
  files.drive.write("DATA/SITE2.KTD", kOldSite2);
  SavedMeanwhile disk(files.drive);
  // The manager is bound to its own disk, so the test builds a platform around the wrapping one
  // and calls the copy directly. Screen, keyboard, clock and speaker are still those of the
  // machine, which lets the usual checks work.
  Platform platform{files.console, files.keyboard, disk, files.machine.clock,
                    files.machine.speaker};
  files.keyboard.add({"SITE1", kEnter, "SITE2", kEnter, "Y"});
  std::string row;
  // The hook belongs to the Enter added after it, so the row is read while the dialog is open.
  // Once Enter closes the dialog, the text is gone.
  files.keyboard.beforeNextKey([&] { row = files.console.rowText(23); });
  files.keyboard.add({kEnter});
  EXPECT_THROW(copySiteFile(platform, files.settings), InputClosed);
  EXPECT_EQ(row, fullRow("  Error number  58 in line number  530  Press <Ret> to continue"));
  EXPECT_EQ(files.drive.read("DATA/SITE2.KTD"), kTheirs);
}

// A destination that opening would take for no site file is the user's own: it stays byte
// for byte, the device-error dialog tells why, and the copy starts again. A link of the name
// that points nowhere is refused alike and makes no file where it points.
TEST(SiteFileCopy, NeverReplacesAFileThatIsNoSiteFile) {
  // An existing file with foreign contents gives code 62, and a link without a target gives code
  // 58.
  const struct {
    const char* name;
    const char* code;
  } cases[] = {{"notes", "62"}, {"link", "58"}};
  for (const auto& c : cases) {
    CopyMachine files;
    files.drive.makeDirectory("ELSEWHERE");
    if (std::string_view(c.name) == "notes") {
      files.drive.write("DATA/NOTES.KTD", "my notes");
    } else {
      // The target is relative to DATA, where the link lies, and ELSEWHERE exists but X does not.
      // A write that followed the link could therefore create X.
      files.drive.makeLink("../ELSEWHERE/X", "DATA/NOTES.KTD");
    }
    files.keyboard.add({kF5, "SITE1", kEnter, "NOTES", kEnter, "Y"});
    std::string row;
    files.keyboard.beforeNextKey([&] { row = files.console.rowText(23); });
    files.keyboard.add({kEnter});
    EXPECT_THROW(files.manager.run(), InputClosed);
    EXPECT_EQ(row, fullRow(std::string("  Error number  ") + c.code +
                           " in line number  530  Press <Ret> to continue"))
        << c.name;
    if (std::string_view(c.name) == "notes") {
      EXPECT_EQ(files.drive.read("DATA/NOTES.KTD"), "my notes");
    }
    EXPECT_TRUE(files.drive.names("ELSEWHERE").empty()) << c.name;
    EXPECT_EQ(files.console.rowText(21), fullRow("Enter the filename to copy.")) << c.name;
    // One beep for the first round, one for the dialog and one for the round that follows it.
    EXPECT_EQ(files.beeps(), 3) << c.name;
  }
}

// The source is read no further than any file the program writes, as every site read is.
TEST(SiteFileCopy, ASourceLongerThanAnySiteFileIsNotCopied) {
  CopyMachine files;
  // One byte over the longest size is the smallest source that must be refused.
  files.drive.write("DATA/HUGE.KTD", std::string(kLongestProgramFile + 1, 'x'));
  files.keyboard.add({kF5, "HUGE", kEnter, "SITE2", kEnter, "Y"});
  EXPECT_THROW(files.manager.run(), InputClosed);
  EXPECT_EQ(files.beeps(), 2);
  EXPECT_FALSE(files.drive.exists("DATA/SITE2.KTD"));
}

}  // namespace
}  // namespace solvek::testing

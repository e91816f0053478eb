// Every file operation of every screen, driven from the title screen over a real drive, with
// the disk failing at that operation: the program stays up, takes the recovery its screen
// defines, and no file that was complete before is damaged, lost or joined by a stray one.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fault_machine.hpp"
#include "support/file_size_limit.hpp"

namespace solvek::testing {
namespace {

using Operation = FaultyDisk::Operation;

struct Fault {
  const char* name;
  int errorNumber;
  int code;  // as the device-error dialog shows it
};

constexpr Fault kFaults[] = {
    {"ENOSPC", ENOSPC, 61}, {"EACCES", EACCES, 70}, {"EROFS", EROFS, 70},
    {"EIO", EIO, 57},       {"ENOENT", ENOENT, 53},
};

/// What the program does once the operation has failed.
struct Recovery {
  Screen waitsOn;    // the screen while the recovery waits for the user
  bool reports;      // with the device-error dialog on row 23
  int location;      // its "line number"
  int beeps;         // heard from the key that ran the operation to that moment
  int menuField;     // the field edited, when it waits on the menu (0: not asked)
  Keys answer;       // the user's answer
  Screen returnsTo;  // where the program then goes on
};

struct FileOperation {
  const char* name;
  Keys reach;  // from the title screen to just before the operation
  Keys act;    // the keys that run it; the disk breaks before the first
  Operation kind;
  Recovery recovery;
  // Opening a site takes a file that is not there as a new site and writes it.
  bool writesAnewWhenMissing = false;
};

const Keys kSite1OnMenu = {kEnter, "SITE1", kEnter};
const Keys kSite1OnSheet = {kEnter, "SITE1", kEnter, kF1};
const Keys kFileManager = {kEnter, kF3};
const Keys kCopySite1OverSite2 = {kF5, "SITE1", kEnter, "SITE2", kEnter, "Y"};
const Keys kDeleteSite2 = {kF10, "SITE2", kEnter, "Y"};
const Keys kDeleteEverySite = {kF10, "SITE*", kEnter, "Y"};
const Keys kChangeToOther = {kF1, kDel, "C:\\OTHER", kEnter};
// The copy prompts again: both names as they come, then Esc at "Correct (Y/N)? ".
const Keys kLeaveCopy = {kEnter, kEnter, kEsc};
// The directory editor offers F10 to keep the directory in use before.
const Keys kKeepDirectory = {kF10};

const std::vector<FileOperation>& fileOperations() {
  using enum Screen;
  static const std::vector<FileOperation> operations = {
      // Start-up falls back to the defaults without a word.
      {"StartUpReadsSettings", {}, {}, Operation::Read, {Title, false, 0, 0, 0, {kEnter}, Menu}},
      // The menu reports a failed settings save and starts afresh.
      {"MenuF5SavesSettings",
       {kEnter},
       {kF5},
       Operation::Write,
       {Menu, true, 210, 1, 1, {kEnter}, Menu}},
      {"MenuF6SavesSettings",
       {kEnter},
       {kF6},
       Operation::Write,
       {Menu, true, 210, 1, 1, {kEnter}, Menu}},
      // A name whose file cannot be read is a new site: the beep lands on the latitude.
      {"MenuReadsSiteByName",
       {kEnter},
       {"SITE1", kEnter},
       Operation::Read,
       {Menu, false, 0, 1, 2, {}, Menu}},
      // An unwritable working directory sends the opening back to the menu, silently.
      {"OpenSiteTestsDirectory",
       kSite1OnMenu,
       {kF1},
       Operation::Probe,
       {Menu, false, 0, 0, 1, {}, Menu}},
      {"OpenSiteReadsForecast",
       kSite1OnMenu,
       {kF1},
       Operation::Read,
       {Menu, true, 310, 1, 0, {kEnter}, Menu},
       true},
      {"OpenSiteRewritesFile",
       kSite1OnMenu,
       {kF1},
       Operation::Write,
       {Menu, true, 320, 1, 0, {kEnter}, Menu}},
      {"OpenSiteWritesNewFile",
       {kEnter, "NEWSITE", kEnter, "38", kDown, "60", kDown, "79"},
       {kF1},
       Operation::Write,
       {Menu, true, 320, 1, 0, {kEnter}, Menu}},
      // The spreadsheet reports, draws itself again, and Esc saves on the retry.
      {"SpreadsheetEscSavesSite",
       kSite1OnSheet,
       {kEsc},
       Operation::Write,
       {Spreadsheet, true, 320, 1, 0, {kEnter}, Spreadsheet}},
      // The listing skips what failed; the directory line and the legend stand.
      {"ListingAsksCurrentDirectory",
       {kEnter},
       {kF3},
       Operation::CurrentDirectory,
       {FileManager, false, 0, 0, 0, {}, FileManager}},
      {"ListingListsSiteFiles",
       {kEnter},
       {kF3},
       Operation::List,
       {FileManager, false, 0, 0, 0, {}, FileManager}},
      {"ListingAsksFreeSpace",
       {kEnter},
       {kF3},
       Operation::FreeSpace,
       {FileManager, false, 0, 0, 0, {}, FileManager}},
      // The directory change beeps twice and edits the failed text again.
      {"DirectoryChangeTestsDirectory",
       kFileManager,
       kChangeToOther,
       Operation::Probe,
       {DirectoryEditor, false, 0, 3, 0, kKeepDirectory, FileManager}},
      {"DirectoryChangeSavesSettings",
       kFileManager,
       kChangeToOther,
       Operation::Write,
       {DirectoryEditor, false, 0, 3, 0, kKeepDirectory, FileManager}},
      // The copy starts again, with its beep.
      {"CopyReadsSource",
       kFileManager,
       kCopySite1OverSite2,
       Operation::Read,
       {CopyPrompt, false, 0, 2, 0, kLeaveCopy, FileManager}},
      {"CopyWritesDestination",
       kFileManager,
       kCopySite1OverSite2,
       Operation::Write,
       {CopyPrompt, false, 0, 2, 0, kLeaveCopy, FileManager}},
      // The delete gives up silently.
      {"DeleteRemovesMatches",
       kFileManager,
       kDeleteEverySite,
       Operation::Remove,
       {FileManager, false, 0, 0, 0, {}, FileManager}},
      {"DeleteRemovesFile",
       kFileManager,
       kDeleteSite2,
       Operation::Remove,
       {FileManager, false, 0, 0, 0, {}, FileManager}},
  };
  return operations;
}

struct FaultCase {
  const FileOperation* operation;
  const Fault* fault;
};

std::vector<FaultCase> everyOperationThroughEveryFault() {
  std::vector<FaultCase> cases;
  for (const FileOperation& operation : fileOperations()) {
    for (const Fault& fault : kFaults) {
      // Shown by its own test below: a missing file is a new site there.
      if (operation.writesAnewWhenMissing && fault.errorNumber == ENOENT) continue;
      cases.push_back({&operation, &fault});
    }
  }
  return cases;
}

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.operation->name << " through " << c.fault->name;
}

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
  return std::string(info.param.operation->name) + "_" + info.param.fault->name;
}

// Runs the operation with the disk broken just before it, answers the recovery, mends the
// disk and leaves the program, checking the recovery and the files on the way.
void expectRecovery(FaultMachine& program, const FileOperation& operation, int code,
                    const std::function<void()>& breakDisk, const std::function<void()>& mendDisk) {
  const Recovery& recovery = operation.recovery;
  const Files before = program.files();

  int beepsBeforeFault = 0;
  const auto breakNow = [&] {
    breakDisk();
    beepsBeforeFault = program.beeps();
  };
  program.keyboard.add(operation.reach);
  if (operation.reach.empty() && operation.act.empty()) {
    breakNow();
  } else {
    program.keyboard.beforeNextKey(breakNow);
  }
  program.keyboard.add(operation.act);
  Moment waiting;
  program.noteBeforeNextKey(waiting);
  program.keyboard.add(recovery.answer);
  Moment after;
  program.noteBeforeNextKey(after);
  program.keyboard.beforeNextKey(mendDisk);
  program.keyboard.add(exitKeysFrom(recovery.returnsTo));

  ASSERT_TRUE(program.runsToExit());

  EXPECT_EQ(screenOf(waiting.screen), recovery.waitsOn) << screenDump(waiting.screen);
  if (recovery.reports) {
    const std::string dialog = deviceErrorRow(code, recovery.location);
    EXPECT_EQ(waiting.screen.text(23, 2, static_cast<int>(dialog.size())), dialog);
  } else {
    EXPECT_FALSE(showsDeviceError(waiting.screen)) << waiting.screen.rowText(23);
  }
  EXPECT_EQ(waiting.beeps - beepsBeforeFault, recovery.beeps);
  if (recovery.menuField != 0) {
    EXPECT_EQ(waiting.menuField, recovery.menuField);
  }
  EXPECT_TRUE(sameFiles(waiting.files, before));

  EXPECT_EQ(screenOf(after.screen), recovery.returnsTo) << screenDump(after.screen);
  EXPECT_FALSE(showsDeviceError(after.screen));
  EXPECT_TRUE(sameFiles(program.files(), before));
  // Only start-up gives up the working directory, for the default.
  const bool atStartUp = operation.reach.empty();
  EXPECT_EQ(program.program.state().settings.workingDirectory,
            atStartUp ? "C:\\" : kWorkingDirectory);
}

class ScreenFileFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ScreenFileFault, TakesItsScreensRecoveryAndKeepsEveryFile) {
  const FileOperation& operation = *GetParam().operation;
  const Fault& fault = *GetParam().fault;
  FaultMachine program;
  expectRecovery(
      program, operation, fault.code,
      [&] { program.disk.failAt(operation.kind, 1, fault.errorNumber); }, [] {});
  EXPECT_TRUE(program.disk.struck());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenFileFault,
                         ::testing::ValuesIn(everyOperationThroughEveryFault()), caseName);

// The host's own failure part-way through a write, not one put in front of it: with files
// limited to a few bytes, every write of the program stops inside its scratch file, which
// must go, and the old file must stay as it was.
TEST(HostDiskFull, AWriteCutShortLeavesNoTraceBehind) {
  for (const FileOperation& operation : fileOperations()) {
    if (operation.kind != Operation::Write) continue;
    SCOPED_TRACE(operation.name);
    FaultMachine program;
    FileSizeLimit limit;
    expectRecovery(
        program, operation, 61, [&] { limit.impose(8); }, [&] { limit.lift(); });
    EXPECT_FALSE(program.disk.struck());
  }
}

// A file that was not there when the opening read, and is by the time it writes (another
// program made it meanwhile), is another program's: it stays, and the failure is reported.
TEST(OpenSiteFault, AFileThatAppearsAfterReadingAsMissingIsNotWrittenOver) {
  FaultMachine program;
  const Files before = program.files();

  program.keyboard.add(kSite1OnMenu);
  program.keyboard.beforeNextKey([&] { program.disk.failAt(Operation::Read, 1, ENOENT); });
  program.keyboard.add({kF1});
  Moment dialog;
  program.noteBeforeNextKey(dialog);
  program.keyboard.add({kEnter});
  program.keyboard.add(exitKeysFrom(Screen::Menu));

  ASSERT_TRUE(program.runsToExit());
  const std::string reported = deviceErrorRow(58, 320);
  EXPECT_EQ(dialog.screen.text(23, 2, static_cast<int>(reported.size())), reported);
  EXPECT_TRUE(sameFiles(dialog.files, before));
  EXPECT_TRUE(sameFiles(program.files(), before));
}

TEST(ListingFault, ShowsWhatCameBeforeTheFailedStepAndNothingAfter) {
  const struct {
    Operation kind;
    bool showsEntries;
  } cases[] = {
      {Operation::CurrentDirectory, false},
      {Operation::List, false},
      {Operation::FreeSpace, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    FaultMachine program;
    program.keyboard.add({kEnter});
    program.keyboard.beforeNextKey([&] { program.disk.failAt(c.kind, 1, EIO); });
    program.keyboard.add({kF3});
    Moment listing;
    program.noteBeforeNextKey(listing);
    program.keyboard.add(exitKeysFrom(Screen::FileManager));

    ASSERT_TRUE(program.runsToExit());
    const Console& screen = listing.screen;
    EXPECT_EQ(screen.rowText(1).substr(0, 19), "Directory: C:\\DATA\\");
    EXPECT_EQ(screen.rowText(23), kFileManagerLegend);
    const std::string row2 = screen.rowText(2);
    for (const char* entry : {"SITE1   .KTD      ", "SITE2   .KTD      "}) {
      EXPECT_EQ(row2.find(entry) != std::string::npos, c.showsEntries) << row2;
    }
    if (!c.showsEntries) {
      EXPECT_TRUE(rowIsBlank(screen, 2));
    }
    // No free-space row, and nothing else below the entries.
    for (int row = 3; row <= 22; ++row)
      EXPECT_TRUE(rowIsBlank(screen, row)) << row << ": " << screen.rowText(row);
  }
}

}  // namespace
}  // namespace solvek::testing

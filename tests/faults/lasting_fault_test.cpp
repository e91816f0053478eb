// A disk that stays broken while the user retries: each retry takes the same recovery and
// damages nothing, the program never loops on its own, and once the disk is put right the
// retry does what the user asked, with nothing typed lost on the way.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "fault_machine.hpp"

namespace solvek::testing {
namespace {

using Operation = FaultyDisk::Operation;

struct LastingFault {
  const char* name;
  Keys reach;  // from the title screen to just before the operation
  Keys act;    // the keys that run it; the disk breaks before the first
  Keys retry;  // the user's answer to the recovery, running the operation again
  Operation kind;
  Keys finish;  // once the disk is put right: the retry that succeeds
  Screen endsOn;
  std::function<void(Files&)> change;  // what that retry does to the files
};

const Keys kCopySite1OverSite2 = {"SITE1", kEnter, "SITE2", kEnter, "Y"};

TEST(LastingFault, EveryRetryRecoversUntilTheDiskIsPutRight) {
  const LastingFault cases[] = {
      // The emptied cell stays in the table through every failed save.
      {"spreadsheet save",
       {kEnter, "SITE1", kEnter, kF1, kDel},
       {kEsc},
       {kEnter, kEsc},
       Operation::Write,
       {kEnter, kEsc},
       Screen::Menu,
       [](Files& files) {
         ForecastTable table = site1Table();
         table.setValue(1, ForecastColumn::Month, kMissingValue);
         files["DATA/SITE1.KTD"] = siteFileText(site1Description(), table);
       }},
      // Each F5 moves the background on in memory; the file gets the last one.
      {"settings save",
       {kEnter},
       {kF5},
       {kEnter, kF5},
       Operation::Write,
       {kEnter, kF5},
       Screen::Menu,
       [](Files& files) { files["ETODIR"] = "C:\\DATA\\\r\n 4 \r\n 15 \r\n 0 \r\n"; }},
      {"directory change",
       {kEnter, kF3},
       {kF1, kDel, "C:\\OTHER", kEnter},
       {kEnter},
       Operation::Probe,
       {kEnter},
       Screen::FileManager,
       [](Files& files) { files["ETODIR"] = settingsText("C:\\OTHER\\"); }},
      {"copy",
       {kEnter, kF3},
       {kF5, "SITE1", kEnter, "SITE2", kEnter, "Y"},
       kCopySite1OverSite2,
       Operation::Write,
       kCopySite1OverSite2,
       Screen::FileManager,
       [](Files& files) { files["DATA/SITE2.KTD"] = site1File(); }},
  };
  for (const LastingFault& c : cases) {
    SCOPED_TRACE(c.name);
    FaultMachine program;
    Files expected = program.files();

    program.keyboard.add(c.reach);
    program.keyboard.beforeNextKey([&] { program.disk.failFrom(c.kind, 1, ENOSPC); });
    program.keyboard.add(c.act);
    program.keyboard.add(c.retry);
    program.keyboard.add(c.retry);
    Moment broken;
    program.noteBeforeNextKey(broken);
    program.keyboard.beforeNextKey([&] { program.disk.heal(); });
    program.keyboard.add(c.finish);
    Moment done;
    program.noteBeforeNextKey(done);
    program.keyboard.add(exitKeysFrom(c.endsOn));

    ASSERT_TRUE(program.runsToExit());
    EXPECT_EQ(program.disk.strikes(), 3);
    EXPECT_TRUE(sameFiles(broken.files, expected));
    EXPECT_EQ(screenOf(done.screen), c.endsOn) << screenDump(done.screen);
    c.change(expected);
    EXPECT_TRUE(sameFiles(program.files(), expected));
  }
}

}  // namespace
}  // namespace solvek::testing

// Real SOLVEKs on the screens and real imports saving one site at once. A slowed disk holds
// one save between its check and its replace while the others start theirs, in every order
// of check and rename: no version is lost, and each is kept as the README says (an import
// that finds the site changed writes nothing, the screens ask, an ending run keeps its version
// beside the site).
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/site_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/file_locks.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

const std::string kSolvek = SOLVEK_BINARY;

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"

// The slowed disk: runs started with its environment hold the next save it is armed for.
class SlowDisk {
 public:
  // Shell words that start a program on this disk.
  std::string environment() const {
    // Plain temporary paths, so that the words stand inside a quoted shell command too.
    return "SOLVEK_HOLD_RENAME=" + control_.path() +
           " LD_PRELOAD=" HELD_RENAME_LIBRARY
           " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
  }
  void holdNextSave() const { control_.write("hold", ""); }
  // The process holding its save, once one does.
  std::optional<pid_t> waitForHeld() const {
    std::optional<pid_t> held;
    eventually([&] {
      for (const std::string& name : control_.names()) {
        if (name.starts_with("held.")) held = std::stoi(name.substr(5));
      }
      return held.has_value();
    });
    return held;
  }
  void release(pid_t process) const { control_.write("release." + std::to_string(process), ""); }

 private:
  TempDirectory control_;
};

// `solvek import DAVIS` of a one-day forecast, run in the background in a directory.
class Import {
 public:
  Import(const std::string& directory, int day, const std::string& environment = {}) {
    forecast_.write("f.csv", "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n7," +
                                 std::to_string(day) + ",30,15,70,20,3,20\n");
    const std::string command = "cd '" + directory + "' && exec env " + environment + " '" +
                                kSolvek + "' import DAVIS '" + forecast_.path() + "/f.csv' >'" +
                                forecast_.path() + "/out' 2>'" + forecast_.path() + "/err'";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  Import(const Import&) = delete;
  Import& operator=(const Import&) = delete;
  // A run a failed test left waiting goes with it.
  ~Import() {
    if (status_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  int finish() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
  }
  std::string errorOutput() const { return forecast_.read("err"); }
  // What it said so far, while it runs.
  std::string errorSoFar() const { return forecast_.exists("err") ? forecast_.read("err") : ""; }

 private:
  TempDirectory forecast_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// What a save of each leaves in the site file: the first day's month and day, and more.
std::string importedDay(int day) {
  return " 7 \r\n " + std::to_string(day) + " \r\n 30 \r\n";
}
std::string typedDay(const std::string& day) {
  return " 7 \r\n " + day + " \r\n 32 \r\n";
}
constexpr const char* kChangedMeanwhile =
    "solvek: DAVIS: changed by another program while importing; nothing written\n";

bool holds(const TempDirectory& directory, const std::string& name, const std::string& part) {
  return directory.exists(name) && directory.read(name).find(part) != std::string::npos;
}

// A SOLVEK on the screens in `directory`, with the site's sheet open (typed as new, or read
// when its file is there) and `day` typed as the first row's day.
struct SheetRun {
  SheetRun(const std::string& directory, const std::string& environment, const std::string& day)
      : session("cd " + directory + " && env " + environment + " " + kSolvek) {
    if (::access((directory + "/DAVIS.KTD").c_str(), F_OK) == 0) {
      openExistingSite(session);
    } else {
      openSite(session, kMetricSite);
    }
    typeFirstRow(session, {"7", day, "32"});
    EXPECT_TRUE(session.waitFor([](const PaneText& rows) {
      return rows[6].find("32.0") != std::string::npos;
    })) << session.dump();
  }
  TmuxSession session;
};

TEST(Saves, TwoImportsOnOneSiteNeverLoseAVersion) {
  TempDirectory site;
  site.write("DAVIS.KTD", newSiteFile("38.5", "18", "200", "metric"));
  SlowDisk disk;
  disk.holdNextSave();
  Import first(site.path(), 2, disk.environment());
  ASSERT_EQ(disk.waitForHeld(), first.pid());

  // The second reads the site as it was and checks after the first one's check.
  Import second(site.path(), 3);
  EXPECT_TRUE(eventually([&] { return waitsForAFileLock(second.pid()); }));
  EXPECT_EQ(site.read("DAVIS.KTD"), newSiteFile("38.5", "18", "200", "metric"));
  disk.release(first.pid());

  EXPECT_EQ(first.finish(), 0) << first.errorOutput();
  EXPECT_EQ(second.finish(), 1);
  EXPECT_EQ(second.errorOutput(), kChangedMeanwhile);
  EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(2)));
}

TEST(Saves, ASheetAndAnImportOnOneSiteInEitherOrderOfCheckAndRename) {
  SKIP_WITHOUT_TMUX();
  struct Case {
    const char* name;
    bool importFirst;
    const char* answer;  // to the overwrite question; "hang-up" ends the run instead
  };
  for (const Case c : {Case{"import holds, sheet keeps theirs", true, "n"},
                       Case{"import holds, sheet writes over", true, "y"},
                       Case{"import holds, sheet hung up", true, "hang-up"},
                       Case{"sheet holds, import refuses", false, ""}}) {
    SCOPED_TRACE(c.name);
    SlowDisk disk;
    TempDirectory site;
    SheetRun sheet(site.path(), disk.environment(), "1");
    if (HasFatalFailure()) return;
    const pid_t program = sheet.session.programPid();

    if (!c.importFirst) {
      disk.holdNextSave();
      sheet.session.sendKeys({"Escape"});
      ASSERT_EQ(disk.waitForHeld(), program);
      Import import(site.path(), 2);
      EXPECT_TRUE(eventually([&] { return waitsForAFileLock(import.pid()); }));
      disk.release(program);
      ASSERT_TRUE(sheet.session.waitForText("SITE DESCRIPTION MENU")) << sheet.session.dump();
      EXPECT_EQ(import.finish(), 1);
      EXPECT_EQ(import.errorOutput(), kChangedMeanwhile);
      EXPECT_TRUE(holds(site, "DAVIS.KTD", typedDay("1")));
      continue;
    }

    disk.holdNextSave();
    Import import(site.path(), 2, disk.environment());
    ASSERT_EQ(disk.waitForHeld(), import.pid());
    if (std::string(c.answer) == "hang-up") {
      ASSERT_EQ(::kill(program, SIGHUP), 0);
    } else {
      sheet.session.sendKeys({"Escape"});
    }
    EXPECT_TRUE(eventually([&] { return waitsForAFileLock(program); }));
    disk.release(import.pid());
    EXPECT_EQ(import.finish(), 0) << import.errorOutput();

    if (std::string(c.answer) == "hang-up") {
      ASSERT_TRUE(sheet.session.waitForExit()) << sheet.session.dump();
      EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(2)));
      EXPECT_TRUE(holds(site, "DAVIS.KTD.CONFLICT", typedDay("1")));
      continue;
    }
    ASSERT_TRUE(sheet.session.waitForText("DAVIS.KTD was changed on disk.  Overwrite it?"))
        << sheet.session.dump();
    sheet.session.sendKeys({c.answer});
    ASSERT_TRUE(sheet.session.waitForText("SITE DESCRIPTION MENU")) << sheet.session.dump();
    EXPECT_TRUE(
        holds(site, "DAVIS.KTD", std::string(c.answer) == "y" ? typedDay("1") : importedDay(2)));
    EXPECT_FALSE(site.exists("DAVIS.KTD.CONFLICT"));
  }
}

// An import holds its save; one SOLVEK saves with Esc and another is hung up meanwhile. Then
// three SOLVEKs hung up together on a site that changed under all of them.
TEST(Saves, ThreeRunsOnOneSiteEachKeepTheirVersion) {
  SKIP_WITHOUT_TMUX();
  {
    SlowDisk disk;
    TempDirectory site;
    SheetRun asking(site.path(), "", "1");
    SheetRun ending(site.path(), "", "2");
    if (HasFatalFailure()) return;
    disk.holdNextSave();
    Import import(site.path(), 3, disk.environment());
    ASSERT_EQ(disk.waitForHeld(), import.pid());
    asking.session.sendKeys({"Escape"});
    ASSERT_EQ(::kill(ending.session.programPid(), SIGHUP), 0);
    EXPECT_TRUE(eventually([&] {
      return waitsForAFileLock(asking.session.programPid()) &&
             waitsForAFileLock(ending.session.programPid());
    }));
    disk.release(import.pid());
    EXPECT_EQ(import.finish(), 0) << import.errorOutput();
    ASSERT_TRUE(ending.session.waitForExit()) << ending.session.dump();
    ASSERT_TRUE(asking.session.waitForText("DAVIS.KTD was changed on disk.  Overwrite it?"))
        << asking.session.dump();
    asking.session.sendKeys({"n"});
    ASSERT_TRUE(asking.session.waitForText("SITE DESCRIPTION MENU")) << asking.session.dump();
    EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(3)));
    EXPECT_TRUE(holds(site, "DAVIS.KTD.CONFLICT", typedDay("2")));
  }
  {
    TempDirectory site;
    std::vector<std::unique_ptr<SheetRun>> runs;
    for (const char* day : {"4", "5", "6"})
      runs.push_back(std::make_unique<SheetRun>(site.path(), "", day));
    if (HasFatalFailure()) return;
    Import import(site.path(), 3);
    ASSERT_EQ(import.finish(), 0) << import.errorOutput();
    for (const auto& run : runs)
      ASSERT_EQ(::kill(run->session.programPid(), SIGHUP), 0);
    for (const auto& run : runs)
      ASSERT_TRUE(run->session.waitForExit()) << run->session.dump();

    EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(3)));
    std::string kept;
    for (const char* name : {"DAVIS.KTD.CONFLICT", "DAVIS.KTD.CONFLICT2", "DAVIS.KTD.CONFLICT3"})
      kept += site.exists(name) ? site.read(name) : std::string();
    for (const char* day : {"4", "5", "6"})
      EXPECT_NE(kept.find(typedDay(day)), std::string::npos) << day;
  }
}

}  // namespace
}  // namespace solvek::testing

namespace solvek::testing {
namespace {

// The save lock of a directory, held by the test as a stopped run would hold it.
class HeldLock {
 public:
  explicit HeldLock(const std::string& directory)
      : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() { release(); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string testProcessText() {
  return "process " + std::to_string(::getpid()) + ")";
}

// F1 on the menu reads the site and writes it back; an import that checked first and renames
// meanwhile is not written over without the question.
TEST(Saves, F1OnTheMenuAsksBeforeWritingOverAnImportSavedMeanwhile) {
  SKIP_WITHOUT_TMUX();
  for (const char* answer : {"n", "y"}) {
    SCOPED_TRACE(answer);
    TempDirectory site;
    site.write("DAVIS.KTD", newSiteFile("38.5", "18", "200", "metric"));
    TmuxSession session("cd " + site.path() + " && " + kSolvek);
    ASSERT_TRUE(session.waitForText("Press <Ret> to continue")) << session.dump();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("SITE DESCRIPTION MENU")) << session.dump();
    session.sendText("DAVIS");
    session.sendKeys({"Down"});
    ASSERT_TRUE(session.waitForText("metric")) << session.dump();

    SlowDisk disk;
    disk.holdNextSave();
    Import import(site.path(), 2, disk.environment());
    ASSERT_EQ(disk.waitForHeld(), import.pid());
    session.sendKeys({"F1"});
    EXPECT_TRUE(eventually([&] { return waitsForAFileLock(session.programPid()); }));
    disk.release(import.pid());
    EXPECT_EQ(import.finish(), 0) << import.errorOutput();

    ASSERT_TRUE(session.waitForText("DAVIS.KTD was changed on disk.  Overwrite it?"))
        << session.dump();
    session.sendKeys({answer});
    if (std::string(answer) == "n") {
      ASSERT_TRUE(session.waitForText("F1   - save and continue")) << session.dump();
      EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(2)));
    } else {
      ASSERT_TRUE(session.waitFor([](const PaneText& rows) {
        return spreadsheetShown(rows, "DAVIS");
      })) << session.dump();
      EXPECT_FALSE(holds(site, "DAVIS.KTD", importedDay(2)));
    }
  }
}

// A run stopped while it holds the save lock: an import says so on standard error after a
// second, naming the holder, and saves once the lock is free.
TEST(Saves, AnImportWaitingForAnotherRunsLockSaysSo) {
  TempDirectory site;
  site.write("DAVIS.KTD", newSiteFile("38.5", "18", "200", "metric"));
  HeldLock lock(site.path());
  Import import(site.path(), 2);
  EXPECT_TRUE(eventually([&] {
    return import.errorSoFar().find("waiting for another run's save in this directory") !=
           std::string::npos;
  })) << import.errorSoFar();
  // As the README shows it.
  const std::string said = import.errorSoFar();
  EXPECT_TRUE(said.starts_with("solvek: .: waiting for another run's save in this directory ("))
      << said;
  EXPECT_NE(said.find(testProcessText() + "; giving up after 30 s\n"), std::string::npos) << said;
  EXPECT_TRUE(holds(site, "DAVIS.KTD", "38.5"));
  lock.release();
  EXPECT_EQ(import.finish(), 0) << import.errorOutput();
  EXPECT_TRUE(holds(site, "DAVIS.KTD", importedDay(2)));
}

// The same on the screens: the message row says what the save waits for.
TEST(Saves, ASheetWaitingForAnotherRunsLockSaysSoOnItsMessageRow) {
  SKIP_WITHOUT_TMUX();
  TempDirectory site;
  SheetRun sheet(site.path(), "", "1");
  if (HasFatalFailure()) return;
  HeldLock lock(site.path());
  sheet.session.sendKeys({"Escape"});
  ASSERT_TRUE(sheet.session.waitFor([](const PaneText& rows) {
    return rows[22].find("Waiting for another run's save here (") != std::string::npos &&
           rows[22].find(testProcessText() + ", up to 30 s") != std::string::npos;
  })) << sheet.session.dump();
  lock.release();
  ASSERT_TRUE(sheet.session.waitForText("SITE DESCRIPTION MENU")) << sheet.session.dump();
  EXPECT_TRUE(holds(site, "DAVIS.KTD", typedDay("1")));
}

}  // namespace
}  // namespace solvek::testing

// What a command promises about its report and the files it reads: a report not written whole
// is a failure, an output never replaces an input, an import says exactly what it saved, a
// site is one file however it is named, and a list of names is read in bounded memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

constexpr const char* kForecast =
    "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n7,3,30,15,70,20,3,20\n";
constexpr const char* kImportedDay = " 7 \r\n 3 \r\n 30 \r\n";

class ReportSafety : public ::testing::Test {
 protected:
  ReportSafety() {
    directory.write("DAVIS.KTD", site);
    directory.write("forecast.csv", kForecast);
  }
  // A shell command in the directory: its status, its standard error in `err`.
  int shell(const std::string& command) {
    const std::string line = "cd '" + directory.path() + "' && env -u TERM " + command + " 2>'" +
                             scratch.path() + "/err'";
    const int result = std::system(line.c_str());
    err = scratch.read("err");
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }
  TempDirectory directory;
  TempDirectory scratch;
  PosixDisk disk{directory.path(), PathTexts::Host};
  const std::string site = newSiteFile("38.5", "18", "200", "metric");
  std::string err;
};

const std::string kSolvek = std::string("'") + SOLVEK_BINARY + "'";

TEST_F(ReportSafety, AReportNotWrittenWholeIsAFailureWithTheDeviceError) {
  const std::string manySites = [] {
    std::string sites;
    for (int i = 0; i < 400; ++i)
      sites += " DAVIS";
    return sites;
  }();
  const std::string full = "solvek: <stdout>: cannot be written: disk full (device error 61)\n";
  const struct {
    const char* name;
    std::string command;
    int status;
    std::string err;
  } cases[] = {
      // As the README and the man page show it.
      {"eto to a full disk", kSolvek + " eto DAVIS > /dev/full", 1, full},
      {"help to a full disk", kSolvek + " --help >/dev/full", 1, full},
      {"batch to a full disk",
       kSolvek + " batch --elevation 18 --latitude 38.5 --wind-height 200 "
                 "forecast.csv >/dev/full",
       1, full},
      {"eto under a file-size limit",
       "sh -c 'ulimit -f 1; exec " + kSolvek + " eto" + manySites + "' >r", 1, full},
      {"eto into a pipe closed early, SIGPIPE ignored",
       "bash -c \"trap '' PIPE; set -o pipefail; " + kSolvek + " eto" + manySites +
           " | head -c 1 >/dev/null\"",
       1, "solvek: <stdout>: cannot be written: device unavailable (device error 68)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell(c.command), c.status);
    EXPECT_EQ(err, c.err);
  }
  // The site was saved: said so, with a status of its own.
  EXPECT_EQ(shell(kSolvek + " import DAVIS forecast.csv > /dev/full"), 4);
  EXPECT_EQ(err,
            "solvek: <stdout>: cannot be written: disk full (device error 61); the site DAVIS "
            "was saved, the report was not\n");
  EXPECT_NE(directory.read("DAVIS.KTD").find(kImportedDay), std::string::npos);
}

// --output naming a file the run reads is refused by the file's identity, before anything is
// written: through another name or a link alike.
TEST_F(ReportSafety, AnOutputNeverReplacesAnInput) {
  directory.makeLink("DAVIS.KTD", "alias");
  directory.write("list", "DAVIS\n");
  directory.write("table.csv", "site,latitude,elevation,wind_height," + std::string(kForecast));
  const struct {
    std::vector<std::string> arguments;
    const char* input;
  } cases[] = {
      {{"eto", "--output", "DAVIS.KTD", "DAVIS"}, "DAVIS"},
      {{"eto", "--output", "alias", "."}, "./DAVIS.KTD"},
      {{"eto", "--output", "list", "--files-from", "list"}, "list"},
      {{"import", "--output", "alias", "DAVIS", "forecast.csv"}, "DAVIS"},
      {{"import", "--output", "forecast.csv", "DAVIS", "forecast.csv"}, "forecast.csv"},
      {{"batch", "--output", "table.csv", "table.csv"}, "table.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[2]);
    const std::string before = directory.read(c.arguments[2]);
    const CliRun run = runCli(disk, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "solvek: " + c.arguments[2] + ": --output names " + c.input +
                           ", which this run reads; nothing written\n");
    EXPECT_EQ(directory.read(c.arguments[2]), before);
    EXPECT_EQ(directory.read("DAVIS.KTD"), site);
  }
}

// An output that cannot be made is known before the site is saved.
TEST_F(ReportSafety, AnImportWhoseReportCannotBeMadeSavesNothing) {
  const CliRun run = runCli(disk, {"import", "--output", "nodir/r.json", "DAVIS", "forecast.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "solvek: nodir/r.json: cannot be written: path not found (device error 76); nothing "
            "written\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);
}

// --output naming the very file --create makes: the site is made, and the report is not put
// over it; said so, with the status of a site saved without its report.
TEST_F(ReportSafety, ANewSiteIsNeverReplacedByItsReport) {
  const CliRun run =
      runCli(disk, {"import", "--create", "--units", "metric", "--latitude", "38.5", "--elevation",
                    "18", "--wind-height", "200", "--output", "NEW.KTD", "NEW", "forecast.csv"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err,
            "solvek: NEW.KTD: --output names the new site's file; the site NEW was saved, the "
            "report was not\n");
  EXPECT_NE(directory.read("NEW.KTD").find(kImportedDay), std::string::npos);
  EXPECT_EQ(runCli(disk, {"eto", "NEW"}).status, 0);
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"DAVIS.KTD", "NEW.KTD", "forecast.csv"}));
}

// "../DAVIS" from a subdirectory is ../DAVIS.KTD, for an update and for --create alike.
TEST_F(ReportSafety, APathWithoutAnExtensionIsTheSitesFile) {
  directory.makeDirectory("sub");
  PosixDisk child{directory / "sub", PathTexts::Host};
  const CliRun updated = runCli(child, {"import", "../DAVIS", "../forecast.csv"});
  EXPECT_EQ(updated.status, 0) << updated.err;
  EXPECT_NE(directory.read("DAVIS.KTD").find(kImportedDay), std::string::npos);

  const CliRun created =
      runCli(child, {"import", "--create", "--units", "metric", "--latitude", "38.5", "--elevation",
                     "18", "--wind-height", "200", "../DAVIS", "../forecast.csv"});
  EXPECT_EQ(created.status, 1);
  EXPECT_EQ(created.err,
            "solvek: ../DAVIS: the site exists already; --create makes only a new one\n");
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"DAVIS.KTD", "forecast.csv", "sub"}));
}

// A list with a NUL byte or a line longer than any path is no list of names: refused by the
// line's number, never echoed, and read no further, so /dev/zero or an endless line ends the
// run at once. The names before it are read; a name as long as a path may be is tried.
TEST_F(ReportSafety, AListOfNamesEndsAtALineNoPathCanBe) {
  const std::string longest(PATH_MAX, 'x');
  const std::string limit = std::to_string(PATH_MAX);
  const struct {
    std::string list;
    std::string problem;  // of line 2; empty: none
  } cases[] = {
      {std::string("DAVIS\nDA\0VIS\nDAVIS\n", 19),
       "a NUL byte: this is no list of names; nothing read after it"},
      {"DAVIS\r\n" + longest + "x\nDAVIS\n",
       "a line longer than " + limit + " bytes: no path is that long; nothing read after it"},
      {"DAVIS\r\n" + longest + "\r\n", ""},
  };
  for (const auto& c : cases) {
    directory.write("list", c.list);
    for (const std::string name : {"list", "-"}) {
      SCOPED_TRACE(name + " " + c.problem);
      const CliRun run =
          runCli(disk, {"eto", "--format", "csv", "--files-from", name}, name == "-" ? c.list : "");
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, runCli(disk, {"eto", "--format", "csv", "DAVIS"}).out);
      if (c.problem.empty()) {
        EXPECT_EQ(run.err, "solvek: " + longest + ": bad file name (device error 64)\n");
      } else {
        EXPECT_EQ(run.err, "solvek: " + std::string(name == "-" ? "<stdin>" : "list") +
                               ":2: " + c.problem + "\n");
      }
    }
  }
}

}  // namespace
}  // namespace solvek::testing

// The built program from a script's point of view: no terminal, no TERM,
// standard input from a file, and only its streams and status to go by.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "expected_help.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

// Runs the program in `directory` with standard input from `input`, after
// the shell commands of `setUp`.
Ran runSolvek(const TempDirectory& directory, const std::string& arguments,
              const std::string& input = {}, const std::string& setUp = "true") {
  directory.write(".in", input);
  const std::string command = "cd '" + directory.path() + "' && " + setUp +
                              " && env -u TERM '" SOLVEK_BINARY "' " + arguments +
                              " <.in >.out 2>.err";
  const int result = std::system(command.c_str());
  Ran ran{WIFEXITED(result) ? WEXITSTATUS(result) : -1, directory.read(".out"),
          directory.read(".err")};
  return ran;
}

// A command never draws, and only grid reads NetCDF: no start of the program, the screens'
// included, pays for loading curses or netCDF with HDF5 and the rest it brings.
TEST(SolvekProgram, LoadsNoTerminalNorNetcdfLibraryAtItsStart) {
  TempDirectory directory;
  // The dynamic loader then lists what it would load, and runs nothing.
  const Ran loaded = runSolvek(directory, "--version", {}, "export LD_TRACE_LOADED_OBJECTS=1");
  EXPECT_EQ(loaded.status, 0);
  EXPECT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
  for (const char* library : {"curses", "tinfo", "netcdf", "hdf5", "curl"})
    EXPECT_EQ(loaded.out.find(library), std::string::npos) << library << " in\n" << loaded.out;
}

// What the dynamic loader wrote to trace/ (LD_DEBUG=files, a file a process), emptied.
std::string takeLoaderTrace(const TempDirectory& directory) {
  std::string trace;
  for (const std::string& name : directory.names("trace")) {
    trace += directory.read("trace/" + name);
    std::filesystem::remove(directory / ("trace/" + name));
  }
  return trace;
}

// What the loader loads as each command runs, dlopen included: netCDF for grid alone.
TEST(SolvekProgram, LoadsNetcdfForTheGridCommandAlone) {
  TempDirectory directory;
  directory.write("DAVIS.KTD", lines({"38.5", "18", "200", "metric"}) + missingValues(120));
  directory.write("table.csv",
                  "station,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
                  "A,38.5,18,200,2025-07-01,32,14,80,30,2,10\n");
  const std::string forecast = "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n7,1,32,14,80,30,2,10\n";
  const struct {
    const char* arguments;
    std::string input;
    int status;
  } commands[] = {
      {"--help", {}, 0},
      {"--version", {}, 0},
      {"eto DAVIS", {}, 0},
      {"import --format csv DAVIS", forecast, 0},
      {"batch --units metric table.csv", {}, 0},
  };
  directory.makeDirectory("trace");
  const std::string traced = "export LD_DEBUG=files LD_DEBUG_OUTPUT=\"$PWD/trace/loads\"";
  for (const auto& command : commands) {
    SCOPED_TRACE(command.arguments);
    const Ran ran = runSolvek(directory, command.arguments, command.input, traced);
    EXPECT_EQ(ran.status, command.status) << ran.err;
    const std::string loads = takeLoaderTrace(directory);
    EXPECT_NE(loads.find("libc.so"), std::string::npos) << loads;
    EXPECT_EQ(loads.find("netcdf"), std::string::npos) << loads;
  }
  // And grid loads it when it first opens a file, even one that is not there.
  const Ran grid = runSolvek(directory, "grid --output out.nc missing.nc", {}, traced);
  EXPECT_EQ(grid.status, 1);
  EXPECT_NE(takeLoaderTrace(directory).find(SOLVEK_NETCDF_SONAME), std::string::npos);
}

// A machine without netCDF runs every command but grid, and grid says what is missing.
TEST(SolvekProgram, GridWithoutNetcdfNamesTheLibrary) {
  TempDirectory directory;
  // Found first on the library path, and no shared library.
  directory.makeDirectory("lib");
  directory.write("lib/" SOLVEK_NETCDF_SONAME, "not a library\n");
  const Ran grid =
      runSolvek(directory, "grid --output out.nc in.nc", {}, "export LD_LIBRARY_PATH=\"$PWD/lib\"");
  EXPECT_EQ(grid.status, 1);
  EXPECT_EQ(grid.out, "");
  EXPECT_TRUE(
      grid.err.starts_with("solvek: cannot load the NetCDF library " SOLVEK_NETCDF_SONAME ": "))
      << grid.err;
  EXPECT_FALSE(directory.exists("out.nc"));
}

TEST(SolvekProgram, AnswersScriptsWithoutATerminal) {
  TempDirectory directory;
  directory.write("DAVIS.KTD", lines({"38.5", "18", "200", "metric"}) + missingValues(120));

  const Ran help = runSolvek(directory, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: solvek ")) << help.out;
  EXPECT_EQ(help.out, kExpectedHelp);
  EXPECT_EQ(help.err, "");

  const Ran version = runSolvek(directory, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "solvek 1.00\n");

  const Ran wrong = runSolvek(directory, "eto --format yaml DAVIS");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_TRUE(wrong.err.starts_with("solvek: --format: yaml not in")) << wrong.err;

  const Ran imported = runSolvek(directory, "import --format csv DAVIS",
                                 "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n"
                                 "7,1,32,14,80,30,2,10\n");
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(imported.out.starts_with("site,row,")) << imported.out;

  const Ran eto = runSolvek(directory, "eto --format csv DAVIS missing");
  EXPECT_EQ(eto.status, 1);
  EXPECT_EQ(eto.out, imported.out);
  EXPECT_EQ(eto.err, "solvek: missing: file not found (device error 53)\n");
  EXPECT_NE(eto.out.find("DAVIS,1,7,1,32,14,80,30,2,10,6.76"), std::string::npos) << eto.out;
}

// Under a file-size limit smaller than a site file the save cannot be
// written: reported as a full disk, the old file kept, not death by SIGXFSZ.
TEST(SolvekProgram, AFileSizeLimitOnImportIsADiskFullError) {
  TempDirectory directory;
  const std::string site = newSiteFile("38.5", "18", "200", "metric");
  directory.write("DAVIS.KTD", site);
  const Ran imported = runSolvek(
      directory, "import DAVIS -",
      "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n7,1,32,14,80,30,2,10\n", "ulimit -f 1");
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err, "solvek: DAVIS: cannot be written: disk full (device error 61)\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);
  EXPECT_EQ(directory.names(), (std::vector<std::string>{".err", ".in", ".out", "DAVIS.KTD"}));
}

// Two gigabytes of zeros, or of one endless line, on standard input are
// refused from their first buffer: the pipe is not read to its end.
TEST(SolvekProgram, RefusesAnEndlessForecastFromItsFirstBytes) {
  TempDirectory directory;
  const std::string site = lines({"38.5", "18", "200", "metric"}) + missingValues(120);
  directory.write("S.KTD", site);
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"head -c 2G /dev/zero", "<stdin>:1:1: a NUL byte: this is no text file\n"},
      {"yes | tr -d '\\n'",
       "<stdin>:1: the line is longer than 64 KiB: this is no forecast table\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string command = "cd '" + directory.path() + "' && " + c.source +
                                " | env -u TERM '" + SOLVEK_BINARY "' import S - >.out 2>.err";
    const int result = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 1);
    EXPECT_EQ(directory.read(".err"), c.message);
    EXPECT_EQ(directory.read("S.KTD"), site);
  }
}

// The status of a shell command run in `directory`.
int shell(const TempDirectory& directory, const std::string& command) {
  const std::string line = "cd '" + directory.path() + "' && " + command;
  const int result = std::system(line.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

// A table too large for one machine is split by lines on GNU parallel; joined in order, the
// parts print what one run prints, byte for byte.
TEST(SolvekProgram, TableSplitByGnuParallelPrintsWhatOneRunPrints) {
  TempDirectory directory;
  std::string table =
      "station,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,"
      "cloud,rs\n";
  for (int i = 0; i < 4000; ++i) {
    table += "\"S, " + std::to_string(i) + "\"," + std::to_string(i % 140 - 70) +
             ",250,200,2025-06-" + std::to_string(10 + i % 20) + "," + std::to_string(22 + i % 13) +
             ".5,9,85,35," + std::to_string(i % 9) + "," + std::to_string(i % 101) + "," +
             (i % 3 == 0 ? std::to_string(8 + i % 20) : "") + "\n";
  }
  directory.write("table.csv", table);
  ASSERT_EQ(shell(directory,
                  "parallel --will-cite --pipe --header 1 --block 16k wc -l "
                  "<table.csv >parts"),
            0)
      << "GNU parallel (Debian: parallel) is needed";
  const std::string parts = directory.read("parts");
  EXPECT_GT(std::count(parts.begin(), parts.end(), '\n'), 10) << "a run of more than ten parts";

  for (const std::string format : {"csv", "json"}) {
    SCOPED_TRACE(format);
    const std::string options = " batch --units metric --format " + format;
    ASSERT_EQ(shell(directory, "'" SOLVEK_BINARY "'" + options + " table.csv >one"), 0);
    ASSERT_EQ(
        shell(directory,
              "parallel --will-cite --pipe --keep-order --header 1 --block 16k '" SOLVEK_BINARY
              "'" +
                  options + " --part {#} <table.csv >split"),
        0);
    const std::string one = directory.read("one");
    EXPECT_GT(one.size(), table.size());
    EXPECT_TRUE(one == directory.read("split")) << "the parts differ from one run";
  }
}

}  // namespace
}  // namespace solvek::testing

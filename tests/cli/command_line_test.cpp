// The command line itself: help, version and every kind of usage error.

#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include "cli_run.hpp"
#include "core/number_text.hpp"
#include "expected_help.hpp"
#include "platform/posix/posix_disk.hpp"
#include "reports/report_values.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

// Runs whole command lines in process through runCli, on a disk rooted in a fresh temporary
// directory, and checks the exit status and the two output streams apart. Help and version must
// leave the error stream empty, and usage errors must leave standard output empty. The last test
// checks numberField against numberText, the text it must agree with.
TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  TempDirectory directory;
  PosixDisk disk(directory.path(), PathTexts::Host);
  // Help asked for alone or after a command gives the same full text, so one expected text serves
  // all five.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"-h"},
                                                    {"eto", "--help"},
                                                    {"import", "-h"},
                                                    {"batch", "--help"}}) {
    const CliRun run = runCli(disk, arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("usage: solvek ")) << run.out;
    EXPECT_NE(run.out.find("Exit status: 0 done"), std::string::npos);
    EXPECT_EQ(run.out, kExpectedHelp) << arguments.front();
    EXPECT_EQ(run.err, "");
  }
  const CliRun version = runCli(disk, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "solvek 1.00\n");
}

TEST(CommandLine, AWrongCommandLineGivesAShortUsageAndStatusTwo) {
  TempDirectory directory;
  PosixDisk disk(directory.path(), PathTexts::Host);
  // Each case breaks one rule. Import takes two names, for instance, so the third, C, is the one
  // refused; --latitude needs --create, which in turn needs --units.
  const struct {
    std::vector<std::string> arguments;
    const char* firstLine;
  } cases[] = {
      {{"frobnicate"}, "solvek: unknown command frobnicate"},
      {{"--frobnicate"}, "solvek: unknown option --frobnicate"},
      {{"eto"}, "solvek: eto needs a SITE, a directory or --files-from"},
      {{"eto", "--format", "csv"}, "solvek: eto needs a SITE, a directory or --files-from"},
      {{"eto", "--format", "xml", "A"}, "solvek: --format: xml not in {csv,json,text}"},
      {{"import"}, "solvek: SITE is required"},
      {{"import", "A", "B", "C"}, "solvek: The following argument was not expected: C"},
      {{"import", "--latitude", "1", "A"}, "solvek: --latitude requires --create"},
      {{"import", "--create", "A"}, "solvek: --create requires --units"},
      {{"import", "--create", "--units", "imperial", "A"},
       "solvek: --units: imperial not in {english,metric}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const CliRun run = runCli(disk, c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Only the message is compared here, up to the first line end; the usage lines after it are
    // the same for each case and are checked below.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    EXPECT_NE(
        run.err.find("solvek eto [--format text|csv|json] [--output FILE] [--files-from LIST|-]"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("Try 'solvek --help'.\n"));
  }
  // The import cases with --create must fail before anything is written to the disk.
  EXPECT_TRUE(directory.names().empty());
}

// Printed numbers take a short way for whole numbers; it must give the
// digits of the free-form number text, which the site file holds.
TEST(CommandLine, PrintedNumbersAreTheFreeFormTextWithoutItsSpaces) {
  // The values lie on both sides of a change from seven to eight digits, 9999999 and 10000000, and
  // include negative zero. The eight-digit ones are below 2^24, so a float holds them exactly.
  for (const float value : {0.0f, -0.0f, 1.0f, 7.0f, -20.0f, 135.0f, 9999999.0f, -9999999.0f,
                            10000000.0f, 12345678.0f, 0.5f, -3.5f, 6.763662f, 0.09625373f}) {
    std::string expected = numberText(value);
    // numberText puts spaces around or before its digits, which a printed field must not have.
    std::erase(expected, ' ');
    EXPECT_EQ(numberField(value), expected) << value;
  }
}

}  // namespace
}  // namespace solvek::testing

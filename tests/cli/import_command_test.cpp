// solvek import: from a file and from standard input, every error leaving
// the site file as it was, and new sites by --create.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/forwarding_disk.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

using nlohmann::json;

// Drives the import command through runCli on a disk rooted in a temporary directory, and compares
// exit status, both output streams and the bytes left in the site file. The fixture starts each
// test with a full DAVIS.KTD, so an import that wrongly writes, or wrongly keeps old rows, shows
// as a difference. A forecast arrives as a file in the directory or as the text given for standard
// input, and a later eto run or a direct read of the file tells what reached the disk. Tables of
// cases share one site, so a refused case must leave it intact for the next. One disk subclass
// plays a second program that saves between the import's read and its write.
constexpr const char* kHeader = "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n";
// The same eight inputs that fill each row of fullMetricSite, in the order of kHeader: month 7,
// day 1, tmax 32, tmin 14, rhmax 80, rhmin 30, wind 2, cloud 10. The texts here have no padding,
// where the site file keeps a space on both sides.
constexpr const char* kWorkedDay = "7,1,32,14,80,30,2,10\n";

// A metric site whose table is full: every row the worked day.
std::string fullMetricSite() {
  // Four lines describe the site; each row then takes ten, the eight inputs and two ETo results.
  // Row n therefore starts at index 4 + 10 x (n - 1): row 1 at 4, row 2 at 14, row 3 at 24. The
  // tests below index the file by this rule.
  std::string file = lines({"38.5", "18", "200", "metric"});
  // Full on purpose: an import of fewer days must clear the remaining rows, and that could not be
  // seen in a table that was empty before. The results are " 1 ", which the worked day does not
  // give, so a stale result stands out from a computed one.
  for (int row = 1; row <= 12; ++row)
    file += rowLines({" 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 ", " 1 ", " 1 "});
  // 4 + 12 x 10 = 124 lines, the count the tests expect of a written site.
  return file;
}

// The lines of a file as texts without their CR LF.
std::vector<std::string> fileLines(const std::string& contents) {
  // Only a CR LF pair ends a line. "a\r\nb" gives just "a", since an unended tail is dropped, and
  // "a\r\n\r\n" gives "a" and an empty text. A file written with bare LF would thus give no lines
  // and fail the count of 124.
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < contents.size()) {
    const std::size_t end = contents.find("\r\n", start);
    if (end == std::string::npos) break;
    result.push_back(contents.substr(start, end - start));
    // Steps over both characters, so the search for the next line does not begin on the LF of this
    // one.
    start = end + 2;
  }
  return result;
}

// Holds a site directory and a disk on it for each test. GoogleTest builds a new fixture per test,
// so no file passes from one test to the next.
class ImportCommand : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the directory exists by the time
  // the site is written into it.
  ImportCommand() { directory.write("DAVIS.KTD", fullMetricSite()); }
  // Takes the arguments by value because it puts the command word in front of them. With no input
  // given, standard input is empty, which suits the tests that name a forecast file.
  CliRun import(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.insert(arguments.begin(), "import");
    return runCli(disk, arguments, input);
  }
  // Reads the site back by a second command on the same disk, so what it prints comes from the
  // file and not from anything the import still held in memory.
  CliRun eto(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"eto"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runCli(disk, all);
  }

  // Must stay declared before disk: members are initialised in order of declaration, and disk
  // takes its path from this one. It is also destroyed after disk for the same reason.
  TempDirectory directory;
  // PathTexts::Host makes names the host's own paths; the last test contrasts it with a disk made
  // without it, which is given a drive path.
  PosixDisk disk{directory.path(), PathTexts::Host};
};

TEST_F(ImportCommand, AWeatherServiceFileWithDatesAndItsOwnColumnsReplacesTheTable) {
  // A byte-order mark, CR LF lines, quoted fields, columns in another order
  // and letter case, and columns SOLVEK does not know.
  directory.write("service.csv",
                  "\xEF\xBB\xBF"
                  "station,Date,RHMax,RHMin,TMax,TMin,Wind,Cloud,\"rain, mm\"\r\n"
                  "\"Davis, CA\",2024-07-01,80,30,32,14,2,10,0\r\n"
                  "\"Davis, CA\",2024-07-02,80,30,14,32,2,10,\"1,5\"\r\n");
  // Row 1 has TMax 32 and TMin 14; row 2 has them the other way round, 14 and 32, to get a row
  // that is taken but cannot be computed. The comma in "1,5" sits inside quotes, so it must not
  // shift the fields.
  const CliRun run = import({"--format", "csv", "DAVIS", "service.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The header with a comma is quoted again in the note, or it would read as two names in the
  // list.
  EXPECT_EQ(run.err, "solvek: service.csv: note: not used: station, \"rain, mm\"\n");

  // Printed as eto prints the site now on disk.
  EXPECT_EQ(run.out, eto({"--format", "csv", "DAVIS"}).out);
  // Two rows for twelve in the table: the ten rows emptied by the import are not printed.
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("day"), "1");
  EXPECT_EQ(rows[0].at("status"), "ok");
  EXPECT_EQ(rows[1].at("day"), "2");
  // A maximum below the minimum is reported as a status of the row, and the import still succeeds
  // with status 0. Compare the range faults further down, which refuse the whole forecast.
  EXPECT_EQ(rows[1].at("status"), "out-of-order");

  // Written whole by the site-file writer: the texts as they were, row 1
  // computed, row 2 without ETo, rows 3 to 12 empty.
  const std::vector<std::string> file = fileLines(directory.read("DAVIS.KTD"));
  // Four site lines and twelve rows of ten, although the forecast had two days.
  ASSERT_EQ(file.size(), 124u);
  EXPECT_EQ(std::vector<std::string>(file.begin(), file.begin() + 4),
            (std::vector<std::string>{"38.5", "18", "200", "metric"}));
  // Indexes 4 to 11 are the eight inputs of row 1. The CSV said "32" and the site file says " 32
  // ", so this also fixes the padding.
  EXPECT_EQ(
      std::vector<std::string>(file.begin() + 4, file.begin() + 12),
      (std::vector<std::string>{" 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 "}));
  // Indexes 12 and 13 close row 1 with its two results, written with the same digits that the CSV
  // output shows.
  EXPECT_EQ(file[12], " " + rows[0].at("eto_penman") + " ");
  EXPECT_EQ(file[13], " " + rows[0].at("eto_hargreaves") + " ");
  // Guards the value itself, since the comparison above would also pass if both places had the
  // same wrong number. std::stof skips the space in front.
  EXPECT_NEAR(std::stof(file[12]), 6.764f, 5e-4f);
  // Row 2 starts at index 14, so its results are at 22 and 23; -99 marks a missing value, here
  // followed by one space and with none before it.
  EXPECT_EQ(file[22], "-99 ");
  EXPECT_EQ(file[23], "-99 ");
  // Index 24 is the first line of row 3. The message adds 1 to give the line number as an editor
  // counts it.
  for (std::size_t line = 24; line < file.size(); ++line)
    EXPECT_EQ(file[line], "-99 ") << line + 1;
}

TEST_F(ImportCommand, StandardInputWithMonthAndDayInAnEnglishSite) {
  // 120 missing values are twelve empty rows of ten, so the days found later can only come from
  // the import.
  directory.write("DAVISE.KTD", lines({"38.5", "60", "79", "English"}) + missingValues(120));
  // The first row is the worked day in English units: 89.6 and 57.2 °F are 32 and 14 °C. The other
  // two rows miss one humidity each, once as -99 and once as an empty field, and both forms must
  // count as missing and not as a fault.
  const std::string forecast = std::string(kHeader) +
                               "7,1,89.6,57.2,80,30,4.48,10\n"
                               "7,2,89.6,57.2,-99,30,4.48,10\n"
                               "7,3,89.6,57.2,80,,4.48,10\n";
  // The second form leaves out the "-" and writes the site in lower case: standard input is the
  // default forecast, and the name still finds DAVISE.KTD. Both rounds import the same days, and
  // the second replaces the table left by the first.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--format", "json", "DAVISE", "-"},
        std::vector<std::string>{"--format", "json", "davise"}}) {
    const CliRun run = import(arguments, forecast);
    ASSERT_EQ(run.status, 0) << run.err;
    const json days = json::parse(run.out).at(0).at("days");
    ASSERT_EQ(days.size(), 3u);
    // Inches: 6.764 mm / 25.4 = 0.2663, the metric result of the same day.
    EXPECT_NEAR(days[0]["eto_penman"].get<double>(), 0.2663, 5e-5);
    EXPECT_NEAR(days[0]["eto_hargreaves"].get<double>(), 0.2665, 5e-5);
    // An incomplete day keeps its place in the output, and the missing input is null there, not
    // -99.
    EXPECT_EQ(days[1]["status"], "incomplete");
    EXPECT_TRUE(days[1]["rhmax"].is_null());
    EXPECT_EQ(days[2]["status"], "incomplete");
    EXPECT_TRUE(days[2]["rhmin"].is_null());
  }
  const CliRun text = eto({"DAVISE"});
  // The text rounds to two decimals, so 0.2663 and 0.2665 both show as 0.27.
  EXPECT_NE(text.out.find("   0.27   0.27   0.26  ok"), std::string::npos) << text.out;
}

TEST_F(ImportCommand, EveryFaultInTheForecastIsReportedAndTheSiteFileStaysAsItWas) {
  // A std::string, because + cannot join two plain character pointers such as kHeader and
  // kWorkedDay.
  const std::string header = kHeader;
  // Cases go from header faults to values, dates and CSV syntax. Limits depend on other fields:
  // day 29 fails for month 2.5 and for 2025-02-29, where February ends at 28, while 02/30/2024 is
  // held to 29. Units are converted before the check: 72.5 km/h / 3.6 = 20.13889 m/s, above 20.
  const struct {
    std::string forecast;
    // Whole text of standard error but its last newline. A quoted value is cut at 40 bytes and its
    // control bytes are escaped: ESC, "[31m" and 35 of the 60 nines make 40, then "..." follows.
    // The stray quote also has a position in its line, 6, as in 7,1,3" the quote is the sixth
    // character.
    std::string report;
  } cases[] = {
      {"",
       "<stdin>:1: no header line naming a date (or month and day) and at least three of tmax, "
       "tmin, rhmax, rhmin, wind and cloud; --column FIELD=HEADER names a column"},
      {"tmax,tmin,rhmax,rhmin,wind,cloud\n",
       "<stdin>:1: columns month and day, or date, are missing; name one with --column "
       "date=HEADER"},
      {"month,day,tmax,tmin,rhmax,rhmin,wind,nebulosity\n",
       "<stdin>:1: column cloud is missing (not recognised: \"nebulosity\"); name it with --column "
       "cloud=HEADER"},
      {"month,day,tmax,TMAX,tmin,rhmax,rhmin,wind,cloud\n",
       "<stdin>:1: columns \"tmax\" and \"TMAX\" could each be tmax; name the one with --column "
       "tmax=HEADER"},
      {"month,day,tmax,tmin,rhmax,rhmin,wind,cloud,max temp rh\n",
       "<stdin>:1: column \"max temp rh\" could be tmax or rhmax; name it with --column "
       "FIELD=max temp rh"},
      {"month,day,tmax,tmin,rhmax,rhmin,wind (bft),cloud\n",
       "<stdin>:1: column \"wind (bft)\": \"bft\" is no unit SOLVEK knows; give one with --unit "
       "wind=UNIT"},
      {"month,day,tmax,tmin,rhmax,rhmin,wind (°C),cloud\n",
       "<stdin>:1: column \"wind (°C)\": °C is no unit of wind; give one with --unit wind=UNIT"},
      {header,
       "solvek: <stdin>: the forecast has no rows, and importing it would empty the "
       "table; nothing written (--allow-empty empties it)"},
      {header + kWorkedDay + "7,2,abc,14,80,30,2,10\n",
       "<stdin>:3: column tmax: value \"abc\" is not a number"},
      {header + "7,1,\x1B[31m" + std::string(60, '9') + ",14,80,30,2,10\n",
       "<stdin>:2: column tmax: value \"\\x1B[31m" + std::string(35, '9') +
           "...\" is not a number"},
      {header + "7,1,25a3,14,80,30,2,10\n",
       "<stdin>:2: column tmax: value \"25a3\" is not a number"},
      {header + "7,1,1e39,14,80,30,2,10\n",
       "<stdin>:2: column tmax: value \"1e39\" is too large a number"},
      {header + "7,1,51,14,80,30,2,10\n",
       "<stdin>:2: column tmax: value 51 is outside -20 to 50°C (a header such as \"tmax (°F)\" "
       "is converted)"},
      {header + "7,1,32,-21,80,30,2,10\n",
       "<stdin>:2: column tmin: value -21 is outside -20 to 50°C (a header such as \"tmin (°F)\" "
       "is converted)"},
      {header + "7,1,32,14,101,30,2,10\n",
       "<stdin>:2: column rhmax: value 101 is outside 0 to 100% (if this column is not rhmax, "
       "name the one that is with --column rhmax=HEADER)"},
      {header + "7,1,32,14,80,-1,2,10\n",
       "<stdin>:2: column rhmin: value -1 is outside 0 to 100% (if this column is not rhmin, "
       "name the one that is with --column rhmin=HEADER)"},
      {header + "7,1,32,14,80,30,20.5,10\n",
       "<stdin>:2: column wind: value 20.5 is outside 0 to 20 m/s (a header such as \"wind "
       "(km/h)\" is converted)"},
      {"month,day,tmax,tmin,rhmax,rhmin,wind (km/h),cloud\n7,1,32,14,80,30,72.5,10\n",
       "<stdin>:2: column wind: value 72.5 km/h is 20.13889 m/s, outside 0 to 20 m/s"},
      {header + "7,1,32,14,80,30,2,100.5\n",
       "<stdin>:2: column cloud: value 100.5 is outside 0 to 100% (if this column is not cloud, "
       "name the one that is with --column cloud=HEADER)"},
      {header + "0,1,32,14,80,30,2,10\n",
       "<stdin>:2: column month: value 0 is outside 1 to 12 (if this column is not month, name "
       "the one that is with --column month=HEADER)"},
      {header + "4,31,32,14,80,30,2,10\n",
       "<stdin>:2: column day: value 31 is outside 1 to 30 (if this column is not day, name the "
       "one that is with --column day=HEADER)"},
      {header + "2.5,29,32,14,80,30,2,10\n",
       "<stdin>:2: column day: value 29 is outside 1 to 28 (if this column is not day, name the "
       "one that is with --column day=HEADER)"},
      {header + ",5,32,14,80,30,2,10\n",
       "<stdin>:2: column day: value 5 needs a month from 1 to 12"},
      {"date,tmax,tmin,rhmax,rhmin,wind,cloud\n2025-02-29,32,14,80,30,2,10\n",
       "<stdin>:2: column date: value \"2025-02-29\" has day 29, outside 1 to 28 (as YYYY-MM-DD)"},
      {"date,tmax,tmin,rhmax,rhmin,wind,cloud\n2024-13-01,32,14,80,30,2,10\n",
       "<stdin>:2: column date: value \"2024-13-01\" has month 13, outside 1 to 12 (as "
       "YYYY-MM-DD)"},
      {"date,tmax,tmin,rhmax,rhmin,wind,cloud\n07-01-2024,32,14,80,30,2,10\n",
       "<stdin>:2: column date: value \"07-01-2024\" is not a date YYYY-MM-DD (YYYY-MM-DD, "
       "YYYYMMDD, MM/DD/YYYY, DD/MM/YYYY, DD.MM.YYYY)"},
      {"date,tmax,tmin,rhmax,rhmin,wind,cloud\n02/30/2024,32,14,80,30,2,10\n",
       "<stdin>:2: column date: value \"02/30/2024\" has day 30, outside 1 to 29 (as "
       "MM/DD/YYYY)"},
      {header + "7,1,32\n", "<stdin>:2: 3 fields where the header names 8"},
      {header + kWorkedDay + "\"7,1,32,14,80,30,2,10\n",
       "<stdin>:3: not CSV: a quote is opened and never closed"},
      {header + "7,1,3\"2,14,80,30,2,10\n",
       "<stdin>:2:6: not CSV: a quote inside a field that is not quoted; a field with quotes is "
       "quoted whole"},
  };
  // Read once before the loop, so a change made by one case would also fail those after it.
  const std::string before = directory.read("DAVIS.KTD");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const CliRun run = import({"DAVIS"}, c.forecast);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.report + "\n");
    // A refused import prints no table, so a script reading standard output cannot take the old
    // days for new ones.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(directory.read("DAVIS.KTD"), before);
  }
  // Also fails if a refused import leaves a temporary or backup file beside the site.
  EXPECT_EQ(directory.names(), std::vector<std::string>{"DAVIS.KTD"});
}

TEST_F(ImportCommand, ASiteOrForecastThatCannotBeReadWritesNothing) {
  directory.write("NOTSITE.KTD", "just some text\r\n");
  // Each case has one fault. Standard input holds a good forecast throughout, so nope.csv also
  // shows that a named file that is not found does not fall back to standard input.
  const struct {
    std::vector<std::string> arguments;
    std::string report;
  } cases[] = {
      {{"NOSUCH", "-"}, "solvek: NOSUCH: file not found (device error 53)"},
      {{"NOTSITE", "-"}, "solvek: NOTSITE: not a site file: it ends before its units word"},
      {{"DAVIS", "nope.csv"}, "solvek: nope.csv: file not found (device error 53)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const CliRun run = import(c.arguments, std::string(kHeader) + kWorkedDay);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.report + "\n");
  }
  EXPECT_EQ(directory.read("DAVIS.KTD"), fullMetricSite());
  EXPECT_EQ(directory.read("NOTSITE.KTD"), "just some text\r\n");
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"DAVIS.KTD", "NOTSITE.KTD"}));
}

// Another program saves the site between the import's read and its write: a SOLVEK on the
// screens, or a second import from cron.
class SavedMeanwhileDisk : public ForwardingDisk {
 public:
  using ForwardingDisk::ForwardingDisk;
  // Steps in at the last moment at which another save can matter: the import has its forecast and
  // passes the identity it knows for the file, and the file changes just before the real check.
  // The base class then compares against an identity that is out of date.
  SaveOutcome writeFileUnlessChanged(const std::string& path, const std::string& contents,
                                     const std::optional<FileIdentity>& known) override {
    // Interferes on the first call only; later calls go straight to the base class.
    if (!saved_) {
      saved_ = true;
      // Names the base class to write directly to the wrapped disk, as another process would,
      // without passing through this override.
      ForwardingDisk::writeFile(path, "theirs\r\n");
    }
    return ForwardingDisk::writeFileUnlessChanged(path, contents, known);
  }

 private:
  bool saved_ = false;
};

TEST_F(ImportCommand, ASiteSavedMeanwhileByAnotherProgramIsNotWrittenOver) {
  // Wraps the fixture's disk, so both work on the same directory. The import helper is not used
  // here because it would run on the plain disk.
  SavedMeanwhileDisk meanwhile(disk);
  const CliRun run = runCli(meanwhile, {"import", "DAVIS", "-"}, std::string(kHeader) + kWorkedDay);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "solvek: DAVIS: changed by another program while importing; nothing written\n");
  // The other program's text survives whole; neither the old table nor the imported one has
  // replaced it.
  EXPECT_EQ(directory.read("DAVIS.KTD"), "theirs\r\n");
}

TEST_F(ImportCommand, CreateMakesANewSiteWithTheChecksOfTheMenu) {
  // The site lines must come out as typed, "38.5" and not some reformatted number. The second case
  // also gives an option as --latitude=38.5, and the third shows that a latitude and elevation of
  // 0 are values, not missing ones.
  const struct {
    std::vector<std::string> options;
    const char* file;
    std::string header;  // the first four lines
    const char* eto;     // as the text shows the ETo
  } cases[] = {
      {{"--latitude", "38.5", "--elevation", "18", "--wind-height", "200", "--units", "metric"},
       "NEWM.KTD",
       "38.5\r\n18\r\n200\r\nmetric\r\n",
       "    6.8    6.8    6.6  ok"},
      {{"--latitude=38.5", "--elevation", "60", "--wind-height", "79", "--units", "English"},
       "NEWE.KTD",
       "38.5\r\n60\r\n79\r\nEnglish\r\n",
       "   0.27   0.27   0.26  ok"},
      {{"--latitude", "0", "--elevation", "0", "--wind-height", "200", "--units", "metric"},
       "NEWZ.KTD",
       "0\r\n0\r\n200\r\nmetric\r\n",
       "    5.5    5.4 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> arguments{"--create"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // The first four characters of the file name are the site name: "NEWM.KTD" gives NEWM. The
    // command adds the extension itself.
    arguments.push_back(std::string(c.file).substr(0, 4));
    // The English site needs the worked day in its own units; 32 would be read there as °F.
    const bool english = std::string(c.file) == "NEWE.KTD";
    const CliRun run = import(
        arguments, std::string(kHeader) + (english ? "7,1,89.6,57.2,80,30,4.48,10\n" : kWorkedDay));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.eto), std::string::npos) << run.out;
    const std::string written = directory.read(c.file);
    EXPECT_EQ(written.substr(0, c.header.size()), c.header);
    // A new site gets all twelve rows, though the forecast had one day.
    EXPECT_EQ(fileLines(written).size(), 124u);
  }
}

TEST_F(ImportCommand, CreateRefusesBadSiteValuesAndAnExistingSite) {
  // Nine characters in eighteen bytes.
  constexpr const char* kNineAccented =
      "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";
  // Pairs of an option and its value, right for a metric site. The loop finds the option of the
  // case and overwrites the element after it, so an option named in the cases must be in this
  // list, or the write would go past the end.
  const std::vector<std::string> good{"--latitude",    "38.5", "--elevation", "18",
                                      "--wind-height", "200",  "--units",     "metric"};
  // Cases about the site name set the latitude to 38.5, the value it has already, so the name is
  // their one fault. "davis" counts as existing because DAVIS.KTD matches in either letter case.
  const struct {
    const char* option;
    const char* value;
    const char* site;
    std::string report;
  } cases[] = {
      {"--latitude", "0.00", "NEW",
       "solvek: --latitude: latitude \"0.00\" is refused: degrees from -90 to 90, negative for south; "
       "zero only as 0 or 0.0"},
      {"--latitude", "90.5", "NEW",
       "solvek: --latitude: latitude \"90.5\" is refused: degrees from -90 to 90, negative for south; "
       "zero only as 0 or 0.0"},
      {"--elevation", "8000.5", "NEW",
       "solvek: --elevation: elevation \"8000.5\" is refused: from -200 to 8000 (feet or metres)"},
      {"--wind-height", "24.9", "NEW",
       "solvek: --wind-height: wind sensor height \"24.9\" is refused: from 25 to 1000 (inches or "
       "centimetres)"},
      {"--latitude", "38.5", "a<b",
       "solvek: a<b: site name \"a<b\" is refused: a site name is a plain file name without \\ "
       "/ : * ? \" < > |"},
      {"--latitude", "38.5", "davis",
       "solvek: davis: the site exists already; --create makes only a new one"},
      // Names the menu could not type.
      {"--latitude", "38.5", "LONGNAME9",
       "solvek: LONGNAME9: site name \"LONGNAME9\" is refused: a site name has at most 8 "
       "characters"},
      {"--latitude", "38.5", kNineAccented,
       std::string("solvek: ") + kNineAccented + ": site name \"" + kNineAccented +
           "\" is refused: a site name has at most 8 characters"},
      {"--latitude", "38.5", "\xE6\x97\xA5",
       "solvek: \xE6\x97\xA5: site name \"\xE6\x97\xA5\" is refused: the menu types only the "
       "characters of Latin-1"},
      {"--latitude", "38.5", "A\xC9",
       "solvek: A\xC9: site name \"A\xC9\" is refused: the menu types only the characters of "
       "Latin-1"},
      {"--latitude", "38.5", "A\xC2\x85",
       "solvek: A\xC2\x85: site name \"A\xC2\x85\" is refused: the menu types only the "
       "characters of Latin-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    std::vector<std::string> arguments{"--create"};
    arguments.insert(arguments.end(), good.begin(), good.end());
    *(std::find(arguments.begin(), arguments.end(), c.option) + 1) = c.value;
    arguments.push_back(c.site);
    const CliRun run = import(arguments, std::string(kHeader) + kWorkedDay);
    // A value of an option is a wrong command line; the others are the site's.
    EXPECT_EQ(run.status, c.report.starts_with("solvek: --") ? 2 : 1);
    EXPECT_EQ(run.err, c.report + "\n");
  }
  // The case "davis" aims at this file, so it must still have its first contents.
  EXPECT_EQ(directory.read("DAVIS.KTD"), fullMetricSite());
  EXPECT_EQ(directory.names(), std::vector<std::string>{"DAVIS.KTD"});
}

// A planted link of the new site's name that points elsewhere is refused, saying so; nothing
// is made where it points.
TEST_F(ImportCommand, CreateNeverWritesThroughALinkThatPointsNowhere) {
  // The directory is real and only X inside it is missing, so a write that followed the link would
  // succeed and leave a file to be found below.
  directory.makeDirectory("ELSEWHERE");
  directory.makeLink("ELSEWHERE/X", "NEW.KTD");
  const CliRun run = import({"--create", "--latitude", "38.5", "--elevation", "18", "--wind-height",
                             "200", "--units", "metric", "NEW", "-"},
                            std::string(kHeader) + kWorkedDay);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "solvek: NEW: a link of that name points nowhere; --create makes a site only where no "
            "file or link has its name\n");
  // Status and message alone would not show a file made through the link before the refusal.
  EXPECT_TRUE(directory.names("ELSEWHERE").empty());
}

// Arguments are the host's paths from the current directory and the bytes
// the user typed: a parent's site and forecast are reached by "..", and a
// name beyond ASCII is the file the screens make of it.
TEST_F(ImportCommand, SiteAndForecastAreHostPathsAndNamesUtf8) {
  directory.makeDirectory("child");
  // Cloud is 11 here and 10 in the fixture's table, so the printed row can only come from this
  // forecast.
  directory.write("f.csv", std::string(kHeader) + "7,1,32,14,80,30,2,11\n");
  // Rooted one level down, to play a user whose current directory is child.
  PosixDisk child{directory / "child", PathTexts::Host};
  const CliRun parent = runCli(child, {"import", "--format", "csv", "../DAVIS.KTD", "../f.csv"});
  ASSERT_EQ(parent.status, 0) << parent.err;
  EXPECT_EQ(csvRows(parent.out).at(0).at("cloud"), "11");
  EXPECT_NE(directory.read("DAVIS.KTD"), fullMetricSite());
  // Site and forecast both lie in the parent, and nothing may be made in the current directory.
  EXPECT_EQ(directory.names("child"), std::vector<std::string>{});

  const std::vector<std::string> create{"--create",    "--latitude", "38.5",
                                        "--elevation", "18",         "--wind-height",
                                        "200",         "--units",    "metric"};
  // Some letters after a byte are written as escapes too: a hex escape runs on through every hex
  // digit after it, so a plain letter from A to F there would become part of the byte.
  for (const char* name : {"NA\xC3\x8FVE", "\xC3\x86\x42LEGR\xC3\x98\x44"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> arguments = create;
    arguments.insert(arguments.end(), {"--format", "json", name, "f.csv"});
    const CliRun run = import(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(directory.exists(std::string(name) + ".KTD"));
    // The name comes back in the bytes the user typed, without the extension.
    EXPECT_EQ(json::parse(run.out).at(0).at("name"), name);
  }

  // A site the screens saved under a Latin-1 name, found by its UTF-8 name
  // in either letter case.
  PosixDisk screens{directory.path()};
  screens.writeFile("C:\\\xC9T\xC9.KTD", fullMetricSite());
  for (const char* argument : {"\xC3\x89T\xC3\x89.KTD", "\xC3\xA9t\xC3\xA9"}) {
    SCOPED_TRACE(argument);
    const CliRun run = eto({"--format", "json", argument});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both arguments, one with the extension and one in lower case without it, report the same
    // file name: the one on disk in UTF-8, not the argument repeated.
    EXPECT_EQ(json::parse(run.out).at(0).at("file"), "\xC3\x89T\xC3\x89.KTD");
  }
}

}  // namespace
}  // namespace solvek::testing

// solvek import's forecast options and what it says about a forecast:
// strict site numbers, more than twelve days, an empty forecast, a new site
// from what the file says, and a report file a cron job can trust.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

// Runs import with its forecast options on a temporary site and fixes the exact wording of its
// notes and refusals. Generated July days serve where the rows do not matter, and handwritten
// forecasts where a header or metadata is under test. Exit status 2 stands for a wrong command
// line and 1 for a forecast or site that is refused; notes go to standard error while the status
// stays 0. After a refusal the tests compare the site file or the directory's names with what was
// there before.
constexpr const char* kHeader = "date,tmax,tmin,rhmax,rhmin,wind,cloud\n";

// Gives the header and one row a day from 2028-07-01 on, so days(3) ends at 2028-07-03. Days below
// 10 get a leading zero to keep the date form YYYY-MM-DD. A count of 0 gives the header alone, and
// more than 31 would run past the end of July.
std::string days(int count) {
  std::string rows = kHeader;
  for (int day = 1; day <= count; ++day)
    rows +=
        "2028-07-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",32,14,80,30,2,10\n";
  return rows;
}

// Starts each test with DAVIS as a metric site without days. The file's first contents stay in
// site, so a test can compare against them directly.
class ImportOptions : public ::testing::Test {
 protected:
  ImportOptions() { directory.write("DAVIS.KTD", site); }
  CliRun import(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.insert(arguments.begin(), "import");
    return runCli(disk, arguments, input);
  }

  // A new site's file with an empty table. The metric wind sensor height of 200 is in centimetres,
  // which the wind conversion test relies on.
  const std::string site = newSiteFile("38.5", "18", "200", "metric");
  // Declared before disk, which takes its path from it.
  TempDirectory directory;
  PosixDisk disk{directory.path(), PathTexts::Host};
};

TEST_F(ImportOptions, SiteNumbersArePlainDecimalsOrAUsageError) {
  // These are faults of form, found before a range is looked at: 0x10 and 1e1 are numbers to many
  // parsers, and 1e1 would be a latitude in range, yet both are refused. An empty value and a
  // leading space are refused as well.
  const struct {
    const char* option;
    const char* value;
    const char* form;
  } cases[] = {
      {"--latitude", "33.9S", "degrees, north positive, such as 38.5 or -33.9"},
      {"--latitude", "0x10", "degrees, north positive, such as 38.5 or -33.9"},
      {"--latitude", "1e1", "degrees, north positive, such as 38.5 or -33.9"},
      {"--elevation", "1,200", "feet or metres by --units, such as 60 or 1200"},
      {"--elevation", "", "feet or metres by --units, such as 60 or 1200"},
      {"--wind-height", "sixty", "inches or centimetres by --units, such as 79 or 200"},
      {"--wind-height", " 200", "inches or centimetres by --units, such as 79 or 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    // A complete and valid command, in which the loop replaces the value after the option of the
    // case. The option must be in the list for the element after it to exist.
    std::vector<std::string> arguments{"--create", "--latitude", "38.5",   "--elevation",
                                       "18",       "--units",    "metric", "--wind-height",
                                       "200"};
    *(std::find(arguments.begin(), arguments.end(), c.option) + 1) = c.value;
    arguments.push_back("NEW");
    const CliRun run = import(arguments, days(1));
    EXPECT_EQ(run.status, 2);
    // Only the start is compared, as more text may follow the first line of a usage error.
    EXPECT_TRUE(run.err.starts_with("solvek: " + std::string(c.option) + " \"" + c.value +
                                    "\" is not a plain decimal number: " + c.form + "\n"))
        << run.err;
  }
  // No NEW.KTD has been made by a refused command.
  EXPECT_EQ(directory.names(), std::vector<std::string>{"DAVIS.KTD"});
}

TEST_F(ImportOptions, MoreThanTwelveDaysTakesTheFirstTwelveAndSaysSo) {
  // 16 days for a table of 12 leaves 4 out. This is a note and not an error, so the status stays
  // 0.
  const CliRun run = import({"--format", "csv", "DAVIS"}, days(16));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "solvek: <stdin>: note: the first 12 rows are taken; 4 rows after them left out\n");
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[11].at("day"), "12");
  // The lambda imports exactly twelve days into the same site in a directory of its own. Equal
  // files show that the four extra rows left no trace in the table.
  EXPECT_EQ(directory.read("DAVIS.KTD"), [&] {
    TempDirectory other;
    PosixDisk otherDisk(other.path(), PathTexts::Host);
    other.write("DAVIS.KTD", site);
    runCli(otherDisk, {"import", "DAVIS"}, days(12));
    return other.read("DAVIS.KTD");
  }());
}

TEST_F(ImportOptions, AForecastBeyondAFewMebibytesIsRefusedFromAFileAndFromAPipe) {
  // Begins with twelve good days, enough to fill a table, so the refusal can only come from the
  // size.
  std::string huge = days(12);
  // A row is 28 bytes, so the text ends 1 to 28 bytes above 4 MiB (4194304 bytes), close to the
  // limit.
  while (huge.size() <= std::size_t{4} * 1024 * 1024)
    huge += "2028-07-31,32,14,80,30,2,10\n";
  directory.write("huge.csv", huge);
  const CliRun fromFile = import({"DAVIS", directory / "huge.csv"});
  EXPECT_EQ(fromFile.status, 1);
  // The / joins directory and file name and binds tighter than +, so the path is built first and
  // then set into the message.
  EXPECT_EQ(fromFile.err,
            "solvek: " + directory / "huge.csv" +
                ": the forecast goes on beyond 4 MiB; a forecast is a few kilobytes\n");
  // A pipe has no size to ask for beforehand, so here the limit has to hold while reading.
  const CliRun fromPipe = import({"DAVIS"}, huge);
  EXPECT_EQ(fromPipe.status, 1);
  EXPECT_TRUE(fromPipe.err.ends_with(
      ": the forecast goes on beyond 4 MiB; a forecast is a few kilobytes\n"))
      << fromPipe.err;
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);
}

TEST_F(ImportOptions, AForecastWithoutRowsEmptiesTheTableOnlyWhenAllowed) {
  // Fills three rows first; on an empty table the refusal and the emptying could not be told
  // apart.
  const CliRun filled = import({"DAVIS"}, days(3));
  ASSERT_EQ(filled.status, 0);
  const std::string before = directory.read("DAVIS.KTD");
  const CliRun refused = import({"DAVIS"}, kHeader);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "solvek: <stdin>: the forecast has no rows, and importing it would empty the table; "
            "nothing written (--allow-empty empties it)\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), before);

  const CliRun allowed = import({"--allow-empty", "DAVIS"}, kHeader);
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  // Emptied, the file equals that of a new site byte for byte, with the four site lines kept.
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);
}

TEST_F(ImportOptions, CreateTakesTheSiteFromTheMetadataAndTheWindHeader) {
  // The metadata is a small table of its own, with a header and one row, ended by an empty line
  // before the daily table. The wind header carries the sensor height in its name, 10m.
  const std::string forecast =
      "latitude,longitude,elevation\n"
      "-33.9,18.4,42.4\n"
      "\n"
      "time,temperature_2m_max (°C),temperature_2m_min (°C),relative_humidity_2m_max (%),"
      "relative_humidity_2m_min (%),wind_speed_10m_mean (km/h),cloud_cover_mean (%)\n"
      "2028-01-15,30,18,80,40,7.2,10\n";
  // Values are converted to the site's units and rounded: 42.4 m is 42 in the metric site and 42.4
  // / 0.3048 = 139.1, so 139 feet, in the English one. 10 m is 1000 cm, or 1000 / 2.54 = 393.7, so
  // 394 inches. A latitude given as an option wins over the metadata, and the note then leaves it
  // out.
  const struct {
    std::vector<std::string> options;
    const char* site;
    std::string file;
    const char* note;
  } cases[] = {
      {{"--units", "metric"},
       "CAPE",
       "-33.9\r\n42\r\n1000\r\nmetric\r\n",
       "latitude -33.9 from its metadata (\"latitude\"), elevation 42 from its metadata "
       "(\"elevation\"), wind sensor height 1000 from its wind header "
       "(\"wind_speed_10m_mean (km/h)\")"},
      {{"--units", "english", "--latitude", "-34"},
       "CAPEE",
       "-34\r\n139\r\n394\r\nEnglish\r\n",
       "elevation 139 from its metadata (\"elevation\"), wind sensor height 394 from its wind "
       "header (\"wind_speed_10m_mean (km/h)\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    std::vector<std::string> arguments{"--create"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(c.site);
    const CliRun run = import(arguments, forecast);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string("solvek: <stdin>: note: the new site takes ") + c.note + "\n");
    // Compares the four site lines only; the table follows them.
    EXPECT_TRUE(directory.read(std::string(c.site) + ".KTD").starts_with(c.file));
  }
}

TEST_F(ImportOptions, CreateWithoutAValueAnywhereIsAUsageError) {
  // Elevation and wind sensor height are both absent, and days(1) has no metadata and no height in
  // its wind header. The message names the elevation alone.
  const CliRun run =
      import({"--create", "--units", "metric", "--latitude", "38.5", "NEW"}, days(1));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "solvek: NEW: --create needs --elevation: the forecast's metadata names none\n");
  // The command stops before a file for NEW is made.
  EXPECT_EQ(directory.names(), std::vector<std::string>{"DAVIS.KTD"});
}

TEST_F(ImportOptions, AWindHeaderAtAnotherHeightThanTheSensorIsConvertedToItsHeight) {
  const std::string forecast =
      "date,tmax,tmin,rhmax,rhmin,wind_speed_10m (m/s),cloud\n2028-07-01,32,14,80,30,2,10\n";
  const CliRun run = import({"DAVIS"}, forecast);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "solvek: <stdin>: note: the wind header \"wind_speed_10m (m/s)\" is at 1000 cm; the "
            "site's wind sensor is at 200 cm, so the wind is converted from 1000 cm to 200 cm by "
            "the FAO-56 logarithmic wind profile (x 0.748)\n");
  // 2 m/s at 10 m is 2 x ln(67.8 x 2 - 5.42) / ln(67.8 x 10 - 5.42) m/s at 2 m.
  const std::string converted = directory.read("DAVIS.KTD");
  // The search includes the line ends and the padding, so it matches a whole line and not part of
  // a longer number.
  EXPECT_NE(converted.find("\r\n 1.49557 \r\n"), std::string::npos) << converted;
  // A sensor at 1000 cm is at the header's own 10 m, so nothing is converted and no note is given.
  directory.write("TEN.KTD", newSiteFile("38.5", "18", "1000", "metric"));
  EXPECT_EQ(import({"TEN"}, forecast).err, "");
}

// A maximum or a gust overstates ETo: never taken as the mean unless asked, and then said.
TEST_F(ImportOptions, ADailyMaximumWindIsTakenOnlyWhenAskedAndTheMeanWhenBothAreThere) {
  // The header says maximum and no other column offers a mean, so the import must stop and name
  // the option that accepts it.
  const std::string maximum =
      "date,tmax,tmin,rhmax,rhmin,wind_speed_max (m/s),cloud\n2028-07-01,32,14,80,30,2,10\n";
  const CliRun alone = import({"DAVIS"}, maximum);
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err,
            "<stdin>:1: column \"wind_speed_max (m/s)\" is the day's maximum wind, and no column "
            "its mean, which ETo wants; --column wind=\"wind_speed_max (m/s)\" takes it as the "
            "mean all the same\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);

  const CliRun asked = import({"--column", "wind=wind_speed_max (m/s)", "DAVIS"}, maximum);
  EXPECT_EQ(asked.status, 0);
  EXPECT_EQ(asked.err,
            "solvek: <stdin>: note: column \"wind_speed_max (m/s)\" is the day's maximum wind, "
            "taken as the mean as asked; a maximum overstates ETo\n");
  // The file with wind 2 taken from the maximum. The imports below must arrive at the same bytes
  // from other columns.
  const std::string onlyMax = directory.read("DAVIS.KTD");

  // This header has no unit in it, so --unit supplies one; the note says gust where the one above
  // says maximum.
  const CliRun gust = import({"--column", "wind=Wind Gust", "--unit", "wind=m/s", "DAVIS"},
                             "date,tmax,tmin,rhmax,rhmin,Wind Gust,cloud\n"
                             "2028-07-01,32,14,80,30,2,10\n");
  EXPECT_EQ(gust.status, 0);
  EXPECT_EQ(gust.err,
            "solvek: <stdin>: note: column \"Wind Gust\" is the day's gust wind, taken as the "
            "mean as asked; a gust overstates ETo\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), onlyMax);

  // The maximum is 9 and the mean 2. Since the file must equal the one made with wind 2, taking
  // the wrong column would show.
  const CliRun both =
      import({"DAVIS"},
             "date,tmax,tmin,rhmax,rhmin,wind_speed_max (m/s),wind_speed_mean (m/s),cloud\n"
             "2028-07-01,32,14,80,30,9,2,10\n");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.err, "solvek: <stdin>: note: not used: wind_speed_max (m/s)\n");
  EXPECT_EQ(directory.read("DAVIS.KTD"), onlyMax);
}

TEST_F(ImportOptions, ColumnAndUnitOptionsAreCheckedBeforeAnythingIsRead) {
  // The site and the forecast are good in each case, so the option is the one fault. The last two
  // cases differ in kind: furlongs is an unknown unit, while °C is known but does not measure
  // wind.
  const struct {
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {{"--column", "tmax"}, "--column takes FIELD=HEADER, such as --column tmax=\"Max Temp\""},
      {{"--column", "heat=High"},
       "--column: no field heat; the fields: site, date, month, day, tmax, tmin, rhmax, rhmin, "
       "wind, cloud, latitude, elevation, wind_height, rs, sunshine, rhmean, tdew"},
      {{"--unit", "wind=furlongs"}, "--unit wind: \"furlongs\" is no unit of that column"},
      {{"--unit", "wind=°C"}, "--unit wind: \"°C\" is no unit of that column"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("DAVIS");
    const CliRun run = import(arguments, days(1));
    // Status 2, as for other usage errors, not the 1 of a faulty forecast.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("solvek: " + std::string(c.message) + "\n")) << run.err;
  }
  EXPECT_EQ(directory.read("DAVIS.KTD"), site);
}

TEST_F(ImportOptions, AnOutputFileIsReplacedOnlyBySuccess) {
  const std::string report = directory / "eto.json";
  for (const char* command : {"import", "eto"}) {
    SCOPED_TRACE(command);
    // Written anew for each command, because the successful run of the round before has replaced
    // it.
    directory.write("eto.json", "yesterday's report\n");
    // The import fails on its forecast row, which has 3 fields where the header names 7. The eto
    // run fails on its second site, after a good first one, so a report written site by site would
    // already have spoilt the file. The command is made a std::string because == on character
    // pointers compares addresses.
    const std::vector<std::string> failing =
        std::string(command) == "import"
            ? std::vector<std::string>{"import", "--output", report, "DAVIS", "-"}
            : std::vector<std::string>{"eto", "--output", report, "DAVIS", "NOSUCH"};
    const CliRun failed = runCli(disk, failing, std::string(kHeader) + "2028-07-01,99,14\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(directory.read("eto.json"), "yesterday's report\n");

    const CliRun done =
        runCli(disk, {command, "--format", "json", "--output", report, "DAVIS"}, days(2));
    EXPECT_EQ(done.status, 0) << done.err;
    // With --output the report goes to the file alone.
    EXPECT_EQ(done.out, "");
    // Run after the import, eto reads the site as it was just saved, so import's report must agree
    // with the disk. In the second round the days are still those of the first.
    EXPECT_EQ(directory.read("eto.json"), runCli(disk, {"eto", "--format", "json", "DAVIS"}).out);
  }
  // Neither the failed nor the successful runs may leave a temporary file beside the report.
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"DAVIS.KTD", "eto.json"}));
}

}  // namespace
}  // namespace solvek::testing

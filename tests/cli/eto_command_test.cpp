// solvek eto: every format on sites of both unit systems, against what
// opening the site on the screens computes and shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli_run.hpp"
#include "core/file_text.hpp"
#include "core/number_text.hpp"
#include "eto/fao56.hpp"
#include "model/site_opening.hpp"
#include "platform/posix/posix_disk.hpp"
#include "reports/report_values.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

using nlohmann::json;

// Rows of every status: 1 the worked day (the file's ETo are stale), 2 its
// temperatures swapped, 3 one humidity empty, 4 a month no day has, 5 all
// empty, 6 the worked day again.
std::string metricSiteFile() {
  // The header is latitude, elevation, wind sensor height and the units word. Each row then holds
  // month, day, highest and lowest temperature, highest and lowest humidity, wind, cloud and two
  // stored ETo; -99 marks an empty cell. The ten missing values are row 5, and the last sixty are
  // six more empty rows.
  return lines({"38.5", "18", "200", "metric"}) +
         rowLines({" 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 ", " 0 ", " 0 "}) +
         rowLines({" 7 ", " 2 ", " 14 ", " 32 ", " 80 ", " 30 ", " 2 ", " 10 ", " 1.5 ", " 2.5 "}) +
         rowLines({" 7 ", " 3 ", " 32 ", " 14 ", "-99 ", " 30 ", " 2 ", " 10 ", " 1 ", " 1 "}) +
         rowLines({" 13 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 ", " 1 ", " 1 "}) +
         missingValues(10) +
         rowLines({" 7 ", " 1 ", " 32 ", " 14 ", " 80 ", " 30 ", " 2 ", " 10 ", "-99 ", "-99 "}) +
         missingValues(60);
}

// The worked day in English units, and a short file: it ends after row 1.
std::string englishSiteFile() {
  // The same weather as the metric day: 89.6 F is 32 C, 57.2 F is 14 C and 4.48 mph is about 2
  // m/s, so its ETo in inches times 25.4 comes close to the metric one in millimetres.
  return lines({"38.5", "60", "79", "English"}) +
         rowLines(
             {" 7 ", " 1 ", " 89.6 ", " 57.2 ", " 80 ", " 30 ", " 4.48 ", " 10 ", "-99 ", "-99 "});
}

// Gives each test a new directory with one metric and one English site, and a disk whose current
// directory it is.
class EtoCommand : public ::testing::Test {
 protected:
  EtoCommand() {
    directory.write("DAVIS.KTD", metricSiteFile());
    directory.write("DAVISE.KTD", englishSiteFile());
  }
  // Puts the command's name in front, so that tests list just what follows it. Standard input
  // stays empty; a test that needs it calls runCli itself.
  CliRun eto(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "eto");
    return runCli(disk, arguments);
  }

  // Must stay above `disk`: members are made in the order of their declaration, and the disk is
  // built from this directory's path.
  TempDirectory directory;
  PosixDisk disk{directory.path(), PathTexts::Host};
};

TEST_F(EtoCommand, TextLaysOutEachSiteLikeTheSpreadsheet) {
  const CliRun run = eto({"DAVIS", "DAVISE"});
  // Rows that cannot be computed are shown with their status and do not make the command fail.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Row 5, all empty, is left out, but the row after it keeps its number 6. Readings of a bad row
  // still print, with a dash for each ETo and for the empty humidity. ETo has one decimal in
  // millimetres and two in inches.
  EXPECT_EQ(run.out,
            "DAVIS (DAVIS.KTD): latitude 38.5, elevation 18 metres, wind sensor height 200 cm, "
            "metric units\n"
            "                        Max    Min    Max    Min   Wind  Cloud    PEN   HARG  FAO56\n"
            "  Row   Month    Day   Temp   Temp    Hum    Hum    spd  Cover    ETo    ETo    ETo"
            "  Status\n"
            "                          C      C      %      %    m/s      %     mm     mm     mm\n"
            "   1      7.0    1.0   32.0   14.0   80.0   30.0    2.0   10.0    6.8    6.8    6.6"
            "  ok\n"
            "   2      7.0    2.0   14.0   32.0   80.0   30.0    2.0   10.0     -      -      - "
            "  out-of-order\n"
            "   3      7.0    3.0   32.0   14.0     -    30.0    2.0   10.0     -      -      - "
            "  incomplete\n"
            "   4     13.0    1.0   32.0   14.0   80.0   30.0    2.0   10.0     -      -      - "
            "  invalid\n"
            "   6      7.0    1.0   32.0   14.0   80.0   30.0    2.0   10.0    6.8    6.8    6.6"
            "  ok\n"
            "\n"
            "DAVISE (DAVISE.KTD): latitude 38.5, elevation 60 feet, wind sensor height 79 inches, "
            "English units\n"
            "                        Max    Min    Max    Min   Wind  Cloud    PEN   HARG  FAO56\n"
            "  Row   Month    Day   Temp   Temp    Hum    Hum    spd  Cover    ETo    ETo    ETo"
            "  Status\n"
            "                          F      F      %      %    mph      %     in     in     in\n"
            "   1      7.0    1.0   89.6   57.2   80.0   30.0    4.5   10.0   0.27   0.27   0.26"
            "  ok\n");
}

TEST_F(EtoCommand, CsvReadsBackToTheValuesTheScreensWrite) {
  const CliRun run = eto({"--format", "csv", "DAVIS", "DAVISE"});
  EXPECT_EQ(run.status, 0);
  // The header is compared as a list, since csvRows returns maps, which lose the order of the
  // columns.
  ASSERT_EQ(parseCsv(run.out).front(),
            (std::vector<std::string>{"site", "row", "month", "day", "tmax", "tmin", "rhmax",
                                      "rhmin", "wind", "cloud", "eto_penman", "eto_hargreaves",
                                      "eto_fao56", "units", "status"}));
  const auto rows = csvRows(run.out);
  // Five rows of DAVIS, its empty row 5 being left out, and one of DAVISE. The loop below indexes
  // `expected` by the same count, so a wrong number must stop the test here.
  ASSERT_EQ(rows.size(), 6u);

  struct Expected {
    const char* site;
    const char* row;
    const char* status;
    float penman;  // 0 for an empty field
    float hargreaves;
  };
  const Expected expected[] = {
      {"DAVIS", "1", "ok", 6.764f, 6.770f}, {"DAVIS", "2", "out-of-order", 0, 0},
      {"DAVIS", "3", "incomplete", 0, 0},   {"DAVIS", "4", "invalid", 0, 0},
      {"DAVIS", "6", "ok", 6.764f, 6.770f}, {"DAVISE", "1", "ok", 0.2663f, 0.2665f},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(std::string(e.site) + " row " + e.row);
    EXPECT_EQ(row.at("site"), e.site);
    EXPECT_EQ(row.at("row"), e.row);
    EXPECT_EQ(row.at("status"), e.status);
    EXPECT_EQ(row.at("units"), std::string(e.site) == "DAVIS" ? "metric" : "English");
    // A row that is not ok has none of the three results, not even from an equation that could do
    // without the bad cell.
    if (e.penman == 0) {
      EXPECT_EQ(row.at("eto_penman"), "");
      EXPECT_EQ(row.at("eto_hargreaves"), "");
      EXPECT_EQ(row.at("eto_fao56"), "");
    } else {
      // The third equation on the same row, in the site's units.
      const bool metric = std::string(e.site) == "DAVIS";
      const DayRow day = metric ? DayRow{7, 1, 32, 14, 80, 30, 2, 10, -99, -99}
                                : DayRow{7, 1, 89.6f, 57.2f, 80, 30, 4.48f, 10, -99, -99};
      // The site's values are metric for both systems, while the day stays in the site's own
      // units: 60 feet are 18.288 metres and 79 inches are 200.66 centimetres.
      const SiteValues site =
          metric ? SiteValues{38.5f, 18, 200} : SiteValues{38.5f, 18.288f, 200.66f};
      const std::optional<double> fao56 =
          fao56RowEto(day, metric ? UnitSystem::Metric : UnitSystem::English, site);
      ASSERT_TRUE(fao56.has_value());
      // Narrowed to float first, because the field is the text of a float; the two texts must then
      // match exactly.
      EXPECT_EQ(row.at("eto_fao56"), numberField(static_cast<float>(*fao56)));
      // Half a unit of the last digit written in `expected`: 0.2663 has four decimals, 6.764 has
      // three.
      const float tolerance = e.penman < 1 ? 5e-5f : 5e-4f;
      EXPECT_NEAR(std::strtof(row.at("eto_penman").c_str(), nullptr), e.penman, tolerance);
      EXPECT_NEAR(std::strtof(row.at("eto_hargreaves").c_str(), nullptr), e.hargreaves, tolerance);
    }
  }
  // The file's cell is " 7 ", and its spaces are gone. Below, -99 becomes an empty field, and the
  // English readings come out unconverted.
  EXPECT_EQ(rows[0].at("month"), "7");
  EXPECT_EQ(rows[2].at("rhmax"), "");
  EXPECT_EQ(rows[5].at("tmax"), "89.6");
  EXPECT_EQ(rows[5].at("wind"), "4.48");
}

TEST_F(EtoCommand, JsonHoldsTheSameNumbersAsCsv) {
  // The CSV run is the reference; the test above has already compared it with known values.
  const CliRun csv = eto({"--format", "csv", "DAVIS", "DAVISE"});
  const CliRun run = eto({"--format", "json", "DAVIS", "DAVISE"});
  EXPECT_EQ(run.status, 0);
  const json sites = json::parse(run.out);
  ASSERT_TRUE(sites.is_array());
  ASSERT_EQ(sites.size(), 2u);

  const json& davis = sites[0];
  EXPECT_EQ(davis["file"], "DAVIS.KTD");
  EXPECT_EQ(davis["name"], "DAVIS");
  EXPECT_EQ(davis["units"], "metric");
  EXPECT_EQ(davis["latitude"], 38.5);
  EXPECT_EQ(davis["elevation"], 18);
  EXPECT_EQ(davis["wind_sensor_height"], 200);
  EXPECT_EQ(sites[1]["elevation"], 60);

  // Day by day, every key against the CSV line of the same row.
  const auto rows = csvRows(csv.out);
  // Counts on across sites: CSV puts the rows of both sites in one table, where JSON nests them
  // under each site.
  std::size_t line = 0;
  for (const json& site : sites) {
    for (const json& day : site["days"]) {
      ASSERT_LT(line, rows.size());
      const auto& row = rows[line++];
      EXPECT_EQ(std::to_string(day["row"].get<int>()), row.at("row"));
      EXPECT_EQ(day["status"], row.at("status"));
      for (const char* key : {"month", "day", "tmax", "tmin", "rhmax", "rhmin", "wind", "cloud",
                              "eto_penman", "eto_hargreaves", "eto_fao56"}) {
        SCOPED_TRACE(std::string(key) + " of row " + row.at("row"));
        // An empty CSV field must be a null in JSON, not a zero or an empty string.
        if (row.at(key).empty()) {
          EXPECT_TRUE(day[key].is_null());
        } else {
          ASSERT_TRUE(day[key].is_number());
          // Both texts must give the same double, and below the same float, so neither format
          // prints fewer digits than the other.
          EXPECT_EQ(day[key].get<double>(), std::strtod(row.at(key).c_str(), nullptr));
          EXPECT_EQ(static_cast<float>(day[key].get<double>()),
                    std::strtof(row.at(key).c_str(), nullptr));
        }
      }
    }
  }
  // Catches rows that CSV has and JSON lacks, which the loop alone would pass over.
  EXPECT_EQ(line, rows.size());
}

TEST_F(EtoCommand, ASiteThatCannotBeReadIsReportedAndTheOthersStillPrinted) {
  // Each file breaks one rule. Here it is the units word, which must be written "English" with its
  // capital.
  directory.write("LOWER.KTD", lines({"38.5", "18", "200", "english"}) + missingValues(120));
  directory.write("SHORT.KTD", lines({"38.5", "18"}));
  directory.write("NOLAT.KTD", lines({"", "18", "200", "metric"}) + missingValues(120));
  // Just below the least height allowed, 25.
  directory.write("NOWIND.KTD", lines({"38.5", "18", "24.9", "metric"}) + missingValues(120));
  directory.makeDirectory("FOLDER.KTD");
  // A good site file padded with spaces to one byte over the limit, so that nothing but its length
  // can be the reason for refusing it.
  std::string overLong = englishSiteFile();
  overLong.resize(kLongestProgramFile + 1, ' ');
  directory.write("LONG.KTD", overLong);
  // A float ends near 3.4E38, so 1E39 does not fit.
  directory.write("HUGE.KTD", lines({"38.5", "18", "200", "metric", " 1E39 "}));

  // The good site stands among the bad ones, so the command must go on after a failure and also
  // print what came before the next.
  const CliRun run = eto({"--format", "csv", "NOSUCH", "LOWER", "DAVISE", "SHORT", "NOLAT",
                          "NOWIND", "FOLDER", "LONG", "HUGE"});
  // One site that fails is enough for status 1, even though another was printed.
  EXPECT_EQ(run.status, 1);
  // The messages come in the order of the arguments, and each names the site as it was typed,
  // without the extension.
  EXPECT_EQ(run.err,
            "solvek: NOSUCH: file not found (device error 53)\n"
            "solvek: LOWER: not a site file: line 4 is neither English nor metric\n"
            "solvek: SHORT: not a site file: it ends before its units word\n"
            "solvek: NOLAT: cannot be opened as a site: latitude \"\" is refused: degrees from "
            "-90 to 90, negative for south; zero only as 0 or 0.0\n"
            "solvek: NOWIND: cannot be opened as a site: wind sensor height \"24.9\" is refused: "
            "from 25 to 1000 (inches or centimetres)\n"
            "solvek: FOLDER: the path cannot be used as a file (device error 75)\n"
            "solvek: LONG: longer than any file SOLVEK writes (device error 14)\n"
            "solvek: HUGE: a number too large to hold (device error 6)\n");
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("site"), "DAVISE");
}

// Paths are the host's, from the current directory; only a site file's own
// name is found whatever its letter case, and the report names it as it is.
TEST_F(EtoCommand, SitesAreFoundByNameOrHostPathAndNamedAsOnDisk) {
  directory.makeDirectory("farms/child");
  directory.write("farms/North.ktd", englishSiteFile());
  // A second disk on the same files with another current directory, so that relative paths can be
  // tried without changing the process's own.
  PosixDisk child{directory / "farms/child", PathTexts::Host};
  const struct {
    bool fromChild;
    const char* argument;
    const char* file;  // nothing when the file is not found
    // The usual message, which a case may replace: a missing directory on the way gives error 76
    // instead of 53.
    const char* notFound = "file not found (device error 53)";
  } cases[] = {
      {false, "davis", "DAVIS.KTD"},      // a bare name, letter case ignored
      {false, "davis.ktd", "DAVIS.KTD"},  // a bare file name
      {false, "DAVIS.KTD", "DAVIS.KTD"},  // exactly as on disk
      {false, "farms/North.ktd", "farms/North.ktd"},
      {false, "farms/NORTH.KTD", "farms/North.ktd"},
      {false, "./farms/../farms/north.ktd", "./farms/../farms/North.ktd"},
      {false, "Farms/North.ktd", nullptr,
       "path not found (device error 76)"},  // as the host names it
      {false, "farms/north", "farms/North.ktd"},  // a name without extension, as a bare one
      {true, "../North.ktd", "../North.ktd"},
      {true, "../../davis.ktd", "../../DAVIS.KTD"},
      {true, "davis", nullptr},  // the current directory is the child
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    const CliRun run = runCli(c.fromChild ? static_cast<Disk&>(child) : disk,
                              {"eto", "--format", "json", c.argument});
    // The message repeats the argument as typed, not the path that was looked up.
    if (c.file == nullptr) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "solvek: " + std::string(c.argument) + ": " + c.notFound + "\n");
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    const json sites = json::parse(run.out);
    ASSERT_EQ(sites.size(), 1u);
    // The directories stay as typed, even "./farms/../farms", and the last name takes its spelling
    // from the disk. Letter case is ignored in that last name alone, so "Farms/North.ktd" is not
    // found.
    EXPECT_EQ(sites[0]["file"], c.file);
    EXPECT_EQ(sites[0]["name"], std::string(c.file).ends_with("North.ktd") ? "North" : "DAVIS");
  }
  const CliRun absolute = eto({"--format", "csv", directory / "davis"});
  EXPECT_EQ(absolute.status, 0) << "the last name without an extension is the site's file";
  EXPECT_EQ(eto({"--format", "csv", directory / "davis.ktd"}).status, 0);

  // The command must not write its results back: the stale ETo are still in the file, and no new
  // file lies beside it.
  EXPECT_EQ(directory.read("DAVIS.KTD"), metricSiteFile());
  EXPECT_EQ(directory.read("DAVISE.KTD"), englishSiteFile());
  EXPECT_EQ(directory.names(), (std::vector<std::string>{"DAVIS.KTD", "DAVISE.KTD", "farms"}));
}

TEST_F(EtoCommand, ASiteNameIsQuotedInCsvAndKeptInJson) {
  // The comma would split the field in two if it were not quoted.
  directory.write("Smith, J.KTD", englishSiteFile());
  const CliRun csv = eto({"--format", "csv", "Smith, J"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csvRows(csv.out).at(0).at("site"), "Smith, J");
  const CliRun run = eto({"--format", "json", "Smith, J"});
  EXPECT_EQ(json::parse(run.out)[0]["name"], "Smith, J");
}

// A directory stands for its site files, in byte order of name; a list
// names SITEs and directories, one a line, from a file or standard input.
TEST_F(EtoCommand, ADirectoryOrAListStandsForItsSiteFilesInByteOrder) {
  // A directory named like a site file, which must be passed over without a message.
  directory.makeDirectory("net/sub.KTD");
  directory.makeDirectory("empty");
  // The accented name starts with byte C3, above all ASCII letters. The extension counts in either
  // case, and a name that starts with a dot is left out.
  for (const char* name : {"b.KTD", "A.ktd", "\xC3\x89.KTD", "C.KTD", ".hidden.KTD"})
    directory.write(std::string("net/") + name, englishSiteFile());
  directory.write("net/notes.txt", "notes");
  // Its name makes it a site file, so it is reported, unlike notes.txt, which is ignored.
  directory.write("net/BAD.KTD", "my notes");

  const CliRun run = eto({"--format", "csv", "net"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "solvek: net/BAD.KTD: not a site file: it ends before its units word\n");
  std::vector<std::string> sites;
  for (const auto& row : csvRows(run.out))
    sites.push_back(row.at("site"));
  // By bytes, "C" (43) comes before "b" (62) and the accented name (C3) last; an order that
  // ignored case would put "b" before "C".
  EXPECT_EQ(sites, (std::vector<std::string>{"A", "C", "b", "\xC3\x89"}));
  // A slash typed after the directory is not doubled in the file's path.
  EXPECT_EQ(json::parse(eto({"--format", "json", "net/"}).out)[0]["file"], "net/A.ktd");

  // A directory without site files is no error, and the output is still a valid JSON array.
  const CliRun none = eto({"--format", "json", "empty"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "[]\n");

  // Holds a CRLF line end, a blank line, a bare name in lower case and a directory without sites;
  // none of them may cause an error.
  const std::string list = "net/C.KTD\r\n\ndavis\nempty\nnet/b.KTD\n";
  directory.write("list.txt", list);
  const CliRun fromFile = eto({"--format", "csv", "--files-from", "list.txt", "DAVISE"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  const CliRun fromInput =
      runCli(disk, {"eto", "--format", "csv", "--files-from", "-", "DAVISE"}, list);
  EXPECT_EQ(fromInput.out, fromFile.out);
  sites.clear();
  // DAVIS prints several rows, so its row 1 stands for the site and each site is counted once.
  for (const auto& row : csvRows(fromFile.out))
    if (row.at("row") == "1") sites.push_back(row.at("site"));
  // SITEs of the command line come before those of the list, though DAVISE is typed after it. The
  // list keeps its own order, C before b; sorting is for directories.
  EXPECT_EQ(sites, (std::vector<std::string>{"DAVISE", "C", "DAVIS", "b"}));

  const CliRun noList = eto({"--files-from", "nolist.txt"});
  // A list that cannot be read gives status 1, like a site that cannot, and not the 2 of a usage
  // error.
  EXPECT_EQ(noList.status, 1);
  EXPECT_EQ(noList.err, "solvek: nolist.txt: file not found (device error 53)\n");
}

// A file name that is no UTF-8, or holds what JSON escapes, still gives
// valid JSON.
TEST_F(EtoCommand, JsonIsValidUtf8WhateverTheFileName) {
  // FF occurs nowhere in UTF-8, and C3 needs a second byte that the dot is not. Each becomes the
  // replacement character, EF BF BD, in the output, while the file is still found by its real
  // name.
  directory.write("\xFF\xC3.KTD", englishSiteFile());
  // A quote, a backslash and a tab, which JSON allows in a string only when escaped.
  directory.makeDirectory("q\"\\\t");
  directory.write("q\"\\\t/X.KTD", englishSiteFile());
  const CliRun run = eto({"--format", "json", "\xFF\xC3", "q\"\\\t/X.KTD"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The parser throws on bytes that are not UTF-8 and on bare control characters, so parsing is
  // itself part of the test.
  const json sites = json::parse(run.out);
  EXPECT_EQ(sites[0]["file"], "\xEF\xBF\xBD\xEF\xBF\xBD.KTD");
  EXPECT_EQ(sites[0]["name"], "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(sites[1]["file"], "q\"\\\t/X.KTD");
}

}  // namespace
}  // namespace solvek::testing

// Files as the world writes them (tests/cli/world/): each gives the site file of the same days
// typed in the site's units, or stops naming the line and the way out, the site untouched.
// The options in every order a GNU program takes them, and one form and one status for one
// problem in import and batch.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

std::string worldFile(const std::string& name) {
  std::ifstream in(std::string(SOLVEK_WORLD_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

class WorldFiles : public ::testing::Test {
 protected:
  // A new metric site of these values, the forecast put into it; the site file after.
  std::string importedInto(const std::string& latitude, const std::vector<std::string>& options,
                           const std::string& forecast, const std::string& windHeight = "200") {
    directory.write("SITE.KTD", newSiteFile(latitude, "18", windHeight, "metric"));
    directory.write("forecast.csv", forecast);
    std::vector<std::string> arguments{"import"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"SITE", "forecast.csv"});
    last = runCli(disk, arguments);
    return directory.read("SITE.KTD");
  }

  CliRun last;
  TempDirectory directory;
  PosixDisk disk{directory.path()};
};

constexpr const char* kTypedHeader = "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n";

TEST_F(WorldFiles, EachExportGivesTheSiteOfItsDaysTyped) {
  const struct {
    const char* file;
    const char* latitude;
    std::string typed;  // the same days in the site's metric units
  } cases[] = {
      // Over New Year in the south: compact ISO times with an offset; 31 December is followed
      // by 1 January, not a step back.
      {"southern_new_year.csv", "-33.9",
       std::string(kTypedHeader) +
           "12,30,27.4,19.8,88,52,4,40\n12,31,29.1,20.6,84,47,5,25\n1,1,31,21.2,79,41,6,10\n"
           "1,2,26.2,19,92,60,3,75\n"},
      // A grid point's compact dates over a leap day, which only a date can give.
      {"leap_day_grid.csv", "52.1",
       "date,tmax,tmin,rhmax,rhmin,wind,cloud\n2028-02-27,12.5,3.1,95,61,3.2,80\n"
       "2028-02-28,13,2.4,93,55,2.8,60\n2028-02-29,14.2,4,90,50,2.1,45\n"
       "2028-03-01,15.1,5.5,88,48,1.9,30\n2028-03-02,16.3,6.2,85,44,2.5,20\n"},
      // Semicolons, decimal commas and day-first dates that could each be month first: only
      // day first makes them consecutive days.
      {"day_first_semicolon.csv", "38.5",
       std::string(kTypedHeader) +
           "7,1,31.5,17.2,78,31,3,5\n7,2,33,18.4,74,28,3.5,0\n7,3,29.8,16.9,81,35,5,20\n"
           "7,4,27.1,15,86,44,6,55\n7,5,30.2,16.1,80,36,2.5,10\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string typed = importedInto(c.latitude, {}, c.typed);
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(importedInto(c.latitude, {}, worldFile(c.file)), typed);
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.err, "");
  }
}

TEST_F(WorldFiles, AForecastWithOnlyAWindMaximumStopsUntilItIsNamed) {
  const std::string untouched = newSiteFile("38.5", "18", "1000", "metric");
  EXPECT_EQ(importedInto("38.5", {}, worldFile("wind_maximum_only.csv"), "1000"), untouched);
  EXPECT_EQ(last.status, 1);
  EXPECT_EQ(last.err,
            "forecast.csv:4: column \"wind_speed_10m_max (km/h)\" is the day's maximum wind, and "
            "no column its mean, which ETo wants; --column wind=\"wind_speed_10m_max (km/h)\" "
            "takes it as the mean all the same\n");

  const std::string typed = importedInto(
      "38.5", {}, std::string(kTypedHeader) + "7,1,32,14,80,30,7,10\n7,2,33.5,15.1,78,28,8,5\n",
      "1000");
  EXPECT_EQ(importedInto("38.5", {"--column", "wind=wind_speed_10m_max (km/h)"},
                         worldFile("wind_maximum_only.csv"), "1000"),
            typed);
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(last.err,
            "solvek: forecast.csv: note: column \"wind_speed_10m_max (km/h)\" is the day's "
            "maximum wind, taken as the mean as asked; a maximum overstates ETo\n");
}

TEST_F(WorldFiles, ATenMetreWindIsTakenDownToTheSensorsTwoMetres) {
  const std::string site = importedInto("38.5", {}, worldFile("ten_metre_wind.csv"));
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(last.err,
            "solvek: forecast.csv: note: the wind header \"wind_speed_10m_mean (km/h)\" is at "
            "1000 cm; the site's wind sensor is at 200 cm, so the wind is converted from 1000 cm "
            "to 200 cm by the FAO-56 logarithmic wind profile (x 0.748)\n");
  // 2 and 5 m/s at 10 m, times ln(67.8 x 2 - 5.42) / ln(67.8 x 10 - 5.42).
  EXPECT_NE(site.find("\r\n 1.49557 \r\n"), std::string::npos) << site;
  EXPECT_NE(site.find("\r\n 3.738925 \r\n"), std::string::npos) << site;

  // Into a sensor at 10 m the wind is as written.
  const std::string typed = importedInto(
      "38.5", {}, std::string(kTypedHeader) + "7,1,32,14,80,30,2,10\n7,2,33.5,15.1,78,28,5,5\n",
      "1000");
  EXPECT_EQ(importedInto("38.5", {}, worldFile("ten_metre_wind.csv"), "1000"), typed);
  EXPECT_EQ(last.err, "");

  // batch takes the table's own height for its wind, whatever --wind-height says.
  directory.write("forecast.csv", worldFile("ten_metre_wind.csv"));
  const CliRun atTen =
      runCli(disk, {"batch", "--units", "metric", "--wind-height", "1000", "forecast.csv"});
  const CliRun given =
      runCli(disk, {"batch", "--units", "metric", "--wind-height", "200", "forecast.csv"});
  EXPECT_EQ(atTen.status, 0);
  EXPECT_EQ(atTen.err, "");
  EXPECT_EQ(given.out, atTen.out);
  EXPECT_EQ(given.err,
            "solvek: forecast.csv: note: the wind header \"wind_speed_10m_mean (km/h)\" is at "
            "1000 cm, and the wind is taken at that height, not at --wind-height's 200 cm\n");
}

TEST_F(WorldFiles, ATableOfTemperaturesAloneGivesHargreaves) {
  directory.write("stations.csv", worldFile("temperatures_only.csv"));
  const CliRun run = runCli(disk, {"batch", "stations.csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The station record misses 3 July: said, and the rest computed; its name and longitude
  // are named as not used.
  EXPECT_EQ(run.err,
            "solvek: stations.csv: note: not used: NAME, LONGITUDE\n"
            "solvek: stations.csv: note: line 4: no row for 1 day between 2026-07-02 (line 3) "
            "and 2026-07-04 (line 4)\n");
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), 5U);
  // The same days with all the weather give the same Hargreaves.
  directory.write("full.csv",
                  "station,latitude,elevation,date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
                  "USW00023232,38.5069,15,2026-07-01,95,61,80,30,5,10\n");
  const auto full = csvRows(runCli(disk, {"batch", "--wind-height", "79", "full.csv"}).out);
  ASSERT_EQ(full.size(), 1U);
  EXPECT_EQ(rows[0].at("eto_hargreaves"), full[0].at("eto_hargreaves"));
  for (const auto& row : rows) {
    EXPECT_EQ(row.at("status"), "partial");
    EXPECT_EQ(row.at("reason"), "hargreaves only: column rhmax: missing");
    EXPECT_NE(row.at("eto_hargreaves"), "");
    EXPECT_EQ(row.at("eto_penman"), "");
    EXPECT_EQ(row.at("eto_fao56"), "");
  }
}

// A run of days repeated, going back, or slashed dates that no order makes consecutive:
// stopped naming both lines, in import and batch alike, the site untouched.
TEST_F(WorldFiles, DaysThatMakeNoRunStopNamingBothLines) {
  const std::string header = "date,tmax,tmin,rhmax,rhmin,wind,cloud\n";
  const std::string day = ",30,20,80,40,3,20\n";
  const struct {
    std::string rows;
    std::string message;
  } cases[] = {
      {"2026-07-01" + day + "2026-07-02" + day + "2026-07-02" + day,
       ":4: 2026-07-02 is the day of line 3 again; each row of a run is the day after the row "
       "above"},
      {"2026-07-02" + day + "2026-07-01" + day,
       ":3: 2026-07-01 comes before 2026-07-02 of line 2; each row of a run is the day after "
       "the row above"},
      {"01/07/2026" + day + "03/07/2026" + day,
       ":3: the dates of line 2 and line 3 are consecutive days neither as MM/DD/YYYY nor as "
       "DD/MM/YYYY; --date-format DD/MM/YYYY or MM/DD/YYYY says which comes first"},
      {"03/04/2026" + day,
       ":2: the date of line 2 is 2026-03-04 as MM/DD/YYYY and 2026-04-03 as DD/MM/YYYY, and "
       "no other row says which; --date-format DD/MM/YYYY or MM/DD/YYYY says which comes "
       "first"},
  };
  const std::string untouched = newSiteFile("38.5", "18", "200", "metric");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(importedInto("38.5", {}, header + c.rows), untouched);
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.err, "forecast.csv" + c.message + "\n");
    const CliRun batch = runCli(disk, {"batch", "--latitude", "38.5", "--elevation", "18",
                                       "--wind-height", "79", "forecast.csv"});
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err, "forecast.csv" + c.message + "\n");
  }
  // --date-format settles the one day, and a gap is only noted.
  importedInto("38.5", {"--date-format", "DD/MM/YYYY"},
               header + "03/04/2026" + day + "06/04/2026" + day);
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(last.err,
            "solvek: forecast.csv: note: line 3: no row for 2 days between 2026-04-03 (line 2) "
            "and 2026-04-06 (line 3)\n");
}

// Sites one after another continue no run of each other; a station's rows do, across the
// pieces the threads take.
TEST_F(WorldFiles, BatchRunsAreTheRowsOfOneSiteInTurn) {
  std::string table = "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud\n";
  for (int day = 1; day <= 28; ++day) {
    for (const char* site : {"A", "B"}) {
      table += std::string(site) + ",38.5,18,200,2026-02-" + (day < 10 ? "0" : "") +
               std::to_string(day) + ",30,20,80,40,3,20\n";
    }
  }
  for (int day = 1; day <= 28; ++day)
    table += "C,38.5,18,200,02/" + std::to_string(day) + "/2026,30,20,80,40,3,20\n";
  table += "C,38.5,18,200,02/27/2026,30,20,80,40,3,20\n";
  directory.write("table.csv", table);
  const CliRun run = runCli(disk, {"batch", "--units", "metric", "--jobs", "3", "table.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "table.csv:86: 2026-02-27 comes before 2026-02-28 of line 85; each row of a run is the "
            "day after the row above\n");
  EXPECT_EQ(csvRows(run.out).size(), 84U);
}

TEST_F(WorldFiles, RepeatableOptionsTakeOneValueInEveryOrder) {
  const std::string forecast =
      "date,tmax,tmin,rhmax,rhmin,wind,cloud\n2028-07-01,32,14,80,30,7.2,10\n";
  const std::string expected = importedInto("38.5", {"--unit", "wind=km/h"}, forecast);
  ASSERT_EQ(last.status, 0) << last.err;
  const std::vector<std::vector<std::string>> orders{
      {"import", "--unit", "wind=km/h", "SITE", "forecast.csv"},
      {"import", "--unit=wind=km/h", "SITE", "forecast.csv"},
      {"import", "SITE", "--unit", "wind=km/h", "forecast.csv"},
      {"import", "SITE", "forecast.csv", "--unit", "wind=km/h"},
      {"import", "--unit", "wind=km/h", "--column", "cloud=cloud", "SITE", "forecast.csv"},
      {"import", "--unit", "wind=km/h", "--", "SITE", "forecast.csv"},
  };
  for (const auto& arguments : orders) {
    SCOPED_TRACE(arguments[1] + " " + arguments[2]);
    directory.write("SITE.KTD", newSiteFile("38.5", "18", "200", "metric"));
    const CliRun run = runCli(disk, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(directory.read("SITE.KTD"), expected);
  }
}

// The README's two orders, as written there.
TEST_F(WorldFiles, TheReadmesOptionOrdersGiveOneSite) {
  const std::string forecast =
      "date,tmax,tmin,rhmax,rhmin,wind,cloud\n2028-07-01,90,60,80,30,4.5,10\n";
  std::vector<std::string> sites;
  for (const char* line : {"solvek import --unit wind=mph DAVIS forecast.csv",
                           "solvek import DAVIS forecast.csv --unit wind=mph"}) {
    SCOPED_TRACE(line);
    directory.write("DAVIS.KTD", newSiteFile("38.5", "60", "79", "English"));
    directory.write("forecast.csv", forecast);
    std::istringstream words(line);
    std::vector<std::string> arguments;
    for (std::string word; words >> word;)
      arguments.push_back(word);
    arguments.erase(arguments.begin());
    const CliRun run = runCli(disk, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    sites.push_back(directory.read("DAVIS.KTD"));
  }
  EXPECT_EQ(sites[0], sites[1]);
}

TEST_F(WorldFiles, OneProblemOneFormAndOneStatusInImportAndBatch) {
  const struct {
    std::string forecast;
    std::string message;
  } cases[] = {
      {"elevation,high\n\ndate,tmax,tmin,rhmax,rhmin,wind,cloud\n2028-07-01,32,14,80,30,2,10\n",
       "forecast.csv:1: metadata elevation: column elevation: value \"high\" is not a number"},
      {"latitude,38.5\nelevation,99999\n\ndate,tmax,tmin,rhmax,rhmin,wind,cloud\n"
       "2028-07-01,32,14,80,30,2,10\n",
       "forecast.csv:2: metadata elevation: column elevation: value 99999 is outside -200 to "
       "8000 m (a header such as \"elevation (ft)\" is converted)"},
      {"latitude,38.5\nelevation,18\n\ndate,tmax,tmin,rhmax,rhmin,cloud\n2028-07-01,32,14,80,30,"
       "10\n",
       "forecast.csv:4: column wind is missing; name it with --column wind=HEADER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    directory.write("forecast.csv", c.forecast);
    const CliRun import = runCli(disk, {"import", "--create", "--units", "metric", "--wind-height",
                                        "200", "NEW", "forecast.csv"});
    const CliRun batch =
        runCli(disk, {"batch", "--units", "metric", "--wind-height", "200", "forecast.csv"});
    EXPECT_EQ(import.status, 1);
    EXPECT_EQ(batch.status, 1);
    // import may first note what the new site takes from the metadata.
    EXPECT_TRUE(import.err.ends_with("\n" + c.message + "\n") || import.err == c.message + "\n")
        << import.err;
    EXPECT_EQ(batch.err, c.message + "\n");
  }
}

TEST_F(WorldFiles, AnOptionsValueOutOfAnyRangeIsAUsageErrorNamingIt) {
  const std::string huge = "1" + std::string(400, '0');
  directory.write("forecast.csv",
                  "date,tmax,tmin,rhmax,rhmin,wind,cloud\n2028-07-01,32,14,80,30,2,10\n");
  const CliRun batch = runCli(disk, {"batch", "--elevation", huge, "forecast.csv"});
  EXPECT_EQ(batch.status, 2);
  EXPECT_EQ(batch.out, "");
  EXPECT_EQ(batch.err, "solvek: --elevation " + huge + " is outside -200 to 8000\n");
  const CliRun import =
      runCli(disk, {"import", "--create", "--units", "metric", "--latitude", "38.5", "--elevation",
                    huge, "--wind-height", "200", "NEW", "forecast.csv"});
  EXPECT_EQ(import.status, 2);
  EXPECT_TRUE(import.err.starts_with("solvek: --elevation: elevation \"")) << import.err;
  EXPECT_FALSE(directory.exists("NEW.KTD"));
}

}  // namespace
}  // namespace solvek::testing

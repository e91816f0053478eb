// solvek batch: each row of a table of many sites computed on its own, as the same day in a
// site file is through eto, or by the FAO-56 equations with the radiation given.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_command.hpp"
#include "cli_run.hpp"
#include "core/number_text.hpp"
#include "eto/fao56.hpp"
#include "platform/posix/posix_disk.hpp"
#include "reports/json_number.hpp"
#include "reports/report_values.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

using Row = std::map<std::string, std::string>;

// A day at a site, as texts typed in one unit system.
struct SiteDay {
  // The values stay texts so that the table, the site file and the options all carry exactly the
  // same digits.
  std::string latitude, elevation, windHeight;
  std::string month, day;
  std::vector<std::string> weather;  // tmax, tmin, rhmax, rhmin, wind, cloud
};

// Beside an ordinary summer day stand a southern site and a northern winter day below zero. Their
// wind heights of 1000 and 25 are the two ends of the range the site menu accepts, and the last
// day has no wind and full cloud.
const std::vector<SiteDay> kMetricDays{
    {"38.5", "18", "200", "7", "1", {"32", "14", "80", "30", "2", "10"}},
    {"-33.9", "1200", "1000", "1", "15", {"28.4", "16.2", "90", "45", "3.5", "60"}},
    {"64.1", "-20", "25", "12", "21", {"-3", "-11.5", "100", "100", "0", "100"}},
};
// The first day is close to the first metric one: 89.6 °F is 32 °C, 57.2 °F is 14 °C and 60 feet
// is about 18.3 metres. The two systems are never compared with each other, so the rounding does
// no harm.
const std::vector<SiteDay> kEnglishDays{
    {"38.5", "60", "79", "7", "1", {"89.6", "57.2", "80", "30", "4.48", "10"}},
    {"45.2", "4500", "394", "10", "3", {"71", "38", "100", "20", "12", "0"}},
};
const char* const kWeatherNames[] = {"tmax", "tmin", "rhmax", "rhmin", "wind", "cloud"};
// Read with at() from the output of both commands, so a column missing from either one throws
// instead of passing unnoticed.
const char* const kComparedColumns[] = {"month",    "day",  "tmax",  "tmin",       "rhmax",
                                        "rhmin",    "wind", "cloud", "eto_penman", "eto_hargreaves",
                                        "eto_fao56"};

// The comma is left out while the line is still empty, so the first field must not be empty: {"",
// "7"} would give "7" and shift the columns. The callers start with a site name, a latitude or a
// date.
std::string join(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields)
    line += (line.empty() ? "" : ",") + field;
  return line + "\n";
}

// Pads one-digit months and days, so "7" and "1" give "2025-07-01". The year is fixed, because a
// SiteDay holds none.
std::string isoDate(const SiteDay& day) {
  const auto two = [](const std::string& n) { return n.size() == 1 ? "0" + n : n; };
  return "2025-" + two(day.month) + "-" + two(day.day);
}

class BatchCommand : public ::testing::Test {
 protected:
  // The table goes in as standard input, which is why the messages tested below call it <stdin>.
  CliRun batch(std::vector<std::string> arguments, const std::string& table) {
    arguments.insert(arguments.begin(), "batch");
    return runCli(disk, arguments, table);
  }

  // The same day through a site file and eto.
  Row throughSiteFile(const SiteDay& day, const std::string& unitsWord) {
    // A day takes ten cells: month, day, six weather values and two closing -99 cells. With the
    // 110 missing values added below, that makes the 120 cells of a site file.
    std::vector<std::string> cells{day.month, day.day};
    cells.insert(cells.end(), day.weather.begin(), day.weather.end());
    cells.insert(cells.end(), {"-99", "-99"});
    directory.write("DAY.KTD", lines({day.latitude, day.elevation, day.windHeight, unitsWord}) +
                                   rowLines(cells) + missingValues(110));
    const CliRun run = runCli(disk, {"eto", "--format", "csv", "DAY"});
    // An ASSERT would not compile here, since it returns without a value and this method returns a
    // Row.
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = csvRows(run.out);
    // front() on an empty vector is undefined, so a failed run gives an empty Row, whose at() then
    // throws in the calling test.
    return rows.empty() ? Row{} : rows.front();
  }

  // Must be declared before the disk, which is built from its path; members are initialized in the
  // order of declaration. Each test gets a fresh fixture and so its own directory.
  TempDirectory directory;
  PosixDisk disk{directory.path(), PathTexts::Host};
};

// Every way a table may give the site and the day, in both unit systems.
TEST_F(BatchCommand, CloudRowsAreTheSameDayInASiteFileThroughEto) {
  struct Layout {
    const char* what;
    bool siteColumn;
    bool siteValueColumns;  // else the options, from the first day
    bool dated;
  };
  const Layout layouts[] = {
      {"site, its values and month/day as columns", true, true, false},
      {"a date, no site column", false, true, true},
      {"site values from the options", true, false, true},
  };
  for (const bool metric : {true, false}) {
    const auto& days = metric ? kMetricDays : kEnglishDays;
    // This is the spelling of the site file and of the output's units column; the --units option
    // below takes "english" in lower case.
    const std::string unitsWord = metric ? "metric" : "English";
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(unitsWord + ": " + layout.what);
      std::vector<std::string> header;
      // Header and rows are built from the same three flags in the same order. A column added to
      // one must be added at the same place in the other.
      if (layout.siteColumn) header.push_back("site");
      if (layout.siteValueColumns)
        header.insert(header.end(), {"latitude", "elevation", "wind_height"});
      if (layout.dated) {
        header.push_back("date");
      } else {
        header.insert(header.end(), {"month", "day"});
      }
      header.insert(header.end(), std::begin(kWeatherNames), std::end(kWeatherNames));
      std::string table = join(header);
      // Without site value columns every row has the first day's site.
      const std::size_t count = layout.siteValueColumns ? days.size() : 1;
      for (std::size_t i = 0; i < count; ++i) {
        const SiteDay& day = days[i];
        std::vector<std::string> fields;
        if (layout.siteColumn) fields.push_back("S" + std::to_string(i));
        if (layout.siteValueColumns)
          fields.insert(fields.end(), {day.latitude, day.elevation, day.windHeight});
        if (layout.dated) {
          fields.push_back(isoDate(day));
        } else {
          fields.insert(fields.end(), {day.month, day.day});
        }
        fields.insert(fields.end(), day.weather.begin(), day.weather.end());
        table += join(fields);
      }
      std::vector<std::string> arguments{"--units", metric ? "metric" : "english"};
      if (!layout.siteValueColumns) {
        // The single row of this layout is days[0], so the options have to carry that day's site
        // for the comparison with its site file to hold.
        arguments.insert(arguments.end(), {"--latitude", days[0].latitude, "--elevation",
                                           days[0].elevation, "--wind-height", days[0].windHeight});
      }
      const CliRun run = batch(arguments, table);
      ASSERT_EQ(run.status, 0) << run.err << run.out;
      const auto rows = csvRows(run.out);
      // Stops the test here because the loop below indexes rows up to count.
      ASSERT_EQ(rows.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        const Row expected = throughSiteFile(days[i], unitsWord);
        const Row& row = rows[i];
        // Compares texts, not numbers within a tolerance: both commands must print the very same
        // digits.
        for (const char* column : kComparedColumns)
          EXPECT_EQ(row.at(column), expected.at(column)) << "row " << i << " column " << column;
        // The site and date columns are in the output for each layout and stay empty when the
        // table did not give them.
        EXPECT_EQ(row.at("site"), layout.siteColumn ? "S" + std::to_string(i) : "");
        EXPECT_EQ(row.at("date"), layout.dated ? isoDate(days[i]) : "");
        EXPECT_EQ(row.at("radiation"), "cloud");
        EXPECT_EQ(row.at("rs"), "");
        EXPECT_EQ(row.at("units"), unitsWord);
        EXPECT_EQ(row.at("status"), "ok");
        EXPECT_EQ(row.at("reason"), "");
      }
    }
  }
}

// A header that names its units gives what the same values typed in the run's units give.
TEST_F(BatchCommand, UnitsTheHeaderNamesAreConverted) {
  struct Case {
    const char* units;
    std::string named;  // header and row with units named
    std::string plain;  // the same in the run's units
  };
  // The pairs can be checked by hand. In the first, 100 ft is 30.48 m, 2 m is 200 cm, 7.2 km/h is
  // 2 m/s, 4 octas is 50 percent, and 300 W/m2 over a day of 86400 seconds is 25.92 MJ/m2. In the
  // second, 500 langley is 20.934 MJ/m2, so rs is in megajoules under English units too. In the
  // third, 305.15 K is 32 °C, 4 knots is 2.057776 m/s, a fraction of 0.25 is 25 percent and 600
  // minutes is 10 hours.
  const Case cases[] = {
      {"metric",
       "site,latitude,elevation (ft),wind_height (m),date,tmax (F),tmin (°F),rhmax,rhmin,"
       "wind (km/h),cloud (octas),rs (W/m2)\n"
       "A,38.5,100,2,2025-07-01,89.6,57.2,80,30,7.2,4,300\n",
       "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud,rs\n"
       "A,38.5,30.48,200,2025-07-01,32,14,80,30,2,50,25.92\n"},
      {"english",
       "site,latitude,elevation (m),wind_height (cm),date,tmax (C),tmin (°C),rhmax,rhmin,"
       "wind (m/s),cloud,rs (langley/day)\n"
       "A,38.5,30.48,200,2025-07-01,32,14,80,30,2,50,500\n",
       "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud,rs\n"
       "A,38.5,100,78.74015748031496,2025-07-01,89.6,57.2,80,30,4.473872584108804,50,20.934\n"},
      {"metric",
       "site,latitude (°),elevation (m),wind_height (in),date,tmax (K),tmin (kelvin),rhmax (%),"
       "rhmin (percent),wind (kn),cloud (0-1),sunshine (min)\n"
       "B,38.5,18,78.74,2025-07-01,305.15,287.15,80,30,4,0.25,600\n",
       "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud,sunshine\n"
       "B,38.5,18,199.9996,2025-07-01,32,14,80,30,2.057776,25,10\n"},
      {"english",
       "site,latitude,elevation (ft),wind_height (cm),date,tmax (°F),tmin (F),rhmax,rhmin,"
       "wind (kph),cloud (okta),rs (ly),sunshine (s)\n"
       "C,-33.9,1200,200,2025-01-15,84,60,90,45,16,2,600,36000\n",
       "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud,rs,sunshine\n"
       "C,-33.9,1200,78.74015748031496,2025-01-15,84,60,90,45,9.941939075797345,25,"
       "25.120800000000003,10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const CliRun named = batch({"--units", c.units}, c.named);
    const CliRun plain = batch({"--units", c.units}, c.plain);
    ASSERT_EQ(named.status, 0) << named.err << named.out;
    ASSERT_EQ(plain.status, 0) << plain.err << plain.out;
    // The whole output must match, so the plain rows carry their converted values in many digits,
    // such as 78.74015748031496 inches for 200 cm; a shortened value could change a printed digit.
    EXPECT_EQ(named.out, plain.out);
    // Two runs that refused the row in the same way would also be equal, so the rows must have
    // been computed as well.
    for (const Row& row : csvRows(plain.out))
      EXPECT_EQ(row.at("status"), "ok") << row.at("reason");
  }
}

// With rs, FAO-56 takes it as measured; with sunshine hours, n/N from them. The screens'
// two equations need the cloud cover.
TEST_F(BatchCommand, MeasuredRadiationAndSunshineGoIntoFao56) {
  // Elevation and wind height come from options while latitude is a column, so this also covers a
  // site given partly each way. The five rows differ only in name, cloud, rs and sunshine.
  const CliRun run = batch({"--units", "metric", "--elevation", "18", "--wind-height", "200"},
                           "site,latitude,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,rs,sunshine\n"
                           "pyranometer,38.5,7,1,32,14,80,30,2,10,26.5,\n"
                           "no cloud,38.5,7,1,32,14,80,30,2,,26.5,\n"
                           "both,38.5,7,1,32,14,80,30,2,,26.5,3\n"
                           "sunshine,38.5,7,1,32,14,80,30,2,,,12.5\n"
                           "cloud,38.5,7,1,32,14,80,30,2,10,,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), 5U);
  // The cloud cell is missing on purpose: the expected value must come from the DaySky alone.
  const DayRow cells{7, 1, 32, 14, 80, 30, 2, kMissingValue, kMissingValue, kMissingValue};
  const SiteValues site{38.5f, 18.0f, 200.0f};
  // Takes the result through the same steps to text as a CSV field, so the comparisons below can
  // be exact.
  const auto expected = [&](RadiationSource source, double value) {
    return numberField(
        *printedSingle(fao56RowEto(cells, UnitSystem::Metric, site, DaySky{source, value})));
  };
  // The row has both cloud and rs. The measured radiation wins for FAO-56, while the cloud still
  // serves Penman.
  EXPECT_EQ(rows[0].at("eto_fao56"), expected(RadiationSource::Measured, 26.5));
  EXPECT_EQ(rows[0].at("radiation"), "measured");
  EXPECT_EQ(rows[0].at("rs"), "26.5");
  EXPECT_NE(rows[0].at("eto_penman"), "");
  // Without cloud only Penman is lost; FAO-56 has its radiation from rs, and Hargreaves gives the
  // same value as before.
  EXPECT_EQ(rows[1].at("eto_fao56"), rows[0].at("eto_fao56"));
  EXPECT_EQ(rows[1].at("eto_penman"), "");
  EXPECT_EQ(rows[1].at("eto_hargreaves"), rows[0].at("eto_hargreaves"));
  // The 3 hours of sunshine in this row would give another result, so equality shows that rs goes
  // before sunshine.
  EXPECT_EQ(rows[2].at("eto_fao56"), rows[0].at("eto_fao56"));
  EXPECT_EQ(rows[3].at("eto_fao56"), expected(RadiationSource::Sunshine, 12.5));
  EXPECT_EQ(rows[3].at("radiation"), "sunshine");
  EXPECT_EQ(rows[4].at("radiation"), "cloud");
  // This row has the values of kMetricDays[0], so the site file made from that day gives its
  // expected Penman value.
  EXPECT_EQ(rows[4].at("eto_penman"), throughSiteFile(kMetricDays[0], "metric").at("eto_penman"));
}

// Brussels on 6 July with its 9.25 hours of bright sunshine and 10 km/h of wind at 10 m.
TEST_F(BatchCommand, BrusselsFromItsMeasuredSunshine) {
  // The "station" header has to be understood as the site column, and the height of 10 m and the
  // 10 km/h are converted from the units in the header.
  const CliRun run = batch({"--units", "metric", "--format", "json"},
                           "station,latitude,elevation,wind_height (m),date,tmax,tmin,rhmax,"
                           "rhmin,wind (km/h),sunshine\n"
                           "Uccle,50.8,100,10,2025-07-06,21.5,12.3,84,63,10,9.25\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // One row gives one JSON line, so the whole output parses as a single object.
  const nlohmann::json line = nlohmann::json::parse(run.out);
  EXPECT_EQ(line.at("site"), "Uccle");
  EXPECT_EQ(line.at("radiation"), "sunshine");
  // The tolerance accepts what rounds to 3.9, the precision of the expected figure.
  EXPECT_NEAR(line.at("eto_fao56").get<double>(), 3.9, 0.05);
  EXPECT_TRUE(line.at("eto_penman").is_null());
}

// A row that cannot be computed says why, naming the column; the others are computed. A row
// with its day and temperatures has Hargreaves at least, and says what the others lack.
TEST_F(BatchCommand, InvalidRowsAmongValidOnes) {
  struct Case {
    const char* row;
    const char* reason;  // empty for a valid row; "hargreaves only: ..." for a partial one
  };
  const Case cases[] = {
      {"A,38.5,7,1,32,14,80,30,2,10,", ""},
      {"B,38.5,7,1,136,14,80,30,2,10,", "column tmax"},
      {"C,38.5,7,1,32,14,80,30,,10,", "hargreaves only: column wind: missing"},
      {"D,38.5,7,1,13,14,80,30,2,10,", "tmax is below tmin"},
      {"E,95,7,1,32,14,80,30,2,10,", "column latitude: value 95 is outside -90 to 90"},
      {"F,38.5,7,1,32,14,80,30,2,,",
       "hargreaves only: column cloud: missing, and there is no rs or sunshine"},
      {"G,38.5,7,1,32,14,80,30,2,,60", "column rs: value 60 is outside 0 to 50"},
      {"H,38.5,2,30,32,14,80,30,2,10,", "column day"},
      {"I,,7,1,32,14,80,30,2,10,", "column latitude: missing"},
      {"J,38.5,7,1,32,14,80,30,2,ten,", "column cloud"},
      {"K,38.5,7,1,32,14,80,30,2,10,", ""},
  };
  std::string table = "site,latitude,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,rs\n";
  for (const Case& c : cases)
    table += std::string(c.row) + "\n";
  const CliRun run =
      batch({"--units", "metric", "--elevation", "18", "--wind-height", "200"}, table);
  // The seven invalid rows cause this status; partial rows alone leave it at 0, as the JSON Lines
  // test shows.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "solvek: <stdin>: 7 of 11 rows invalid\n");
  const auto rows = csvRows(run.out);
  ASSERT_EQ(rows.size(), std::size(cases));
  const Row workedDay = throughSiteFile(kMetricDays[0], "metric");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.row);
    // The names run from A to K, so this catches a row that was dropped or moved.
    EXPECT_EQ(rows[i].at("site"), std::string(1, static_cast<char>('A' + i)));
    if (*c.reason == '\0') {
      EXPECT_EQ(rows[i].at("status"), "ok");
      EXPECT_EQ(rows[i].at("eto_penman"), workedDay.at("eto_penman"));
    } else if (std::string_view(c.reason).starts_with("hargreaves only")) {
      EXPECT_EQ(rows[i].at("status"), "partial");
      EXPECT_EQ(rows[i].at("reason"), c.reason);
      // Lacking wind or cloud does not change Hargreaves, so the value equals that of the complete
      // day.
      EXPECT_EQ(rows[i].at("eto_hargreaves"), workedDay.at("eto_hargreaves"));
      EXPECT_EQ(rows[i].at("eto_penman"), "");
      EXPECT_EQ(rows[i].at("eto_fao56"), "");
    } else {
      EXPECT_EQ(rows[i].at("status"), "invalid");
      // Only the start is compared, because some cases give just the column, such as "column
      // tmax". Partial reasons above are compared whole.
      EXPECT_TRUE(rows[i].at("reason").starts_with(c.reason)) << rows[i].at("reason");
      EXPECT_EQ(rows[i].at("eto_fao56"), "");
      EXPECT_EQ(rows[i].at("radiation"), "");
    }
  }
}

// JSON Lines: the CSV's keys and values, null for an empty field.
TEST_F(BatchCommand, JsonLinesHoldWhatTheCsvHolds) {
  // The first name holds a comma and doubled quotes, the second row has rs in place of cloud, and
  // the third lacks wind, so that quoting, numbers and nulls all occur.
  const std::string table =
      "site,latitude,elevation,wind_height,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,rs\n"
      "\"Kew, \"\"east\"\"\",51.5,5,200,6,21,24.5,11,95,40,3.2,25,\n"
      "Kew,51.5,5,200,6,22,24.5,11,95,40,3.2,,22.25\n"
      "Kew,51.5,5,200,6,23,24.5,11,95,40,,25,\n";
  const CliRun csv = batch({"--units", "metric"}, table);
  const CliRun json = batch({"--units", "metric", "--format", "json"}, table);
  EXPECT_EQ(csv.status, 0);  // the last row Hargreaves only
  EXPECT_EQ(json.status, 0);
  const auto rows = csvRows(csv.out);
  std::istringstream lines(json.out);
  std::string line;
  std::size_t index = 0;
  while (std::getline(lines, line)) {
    // Keeps rows[index] within bounds if the JSON has more lines than the CSV.
    ASSERT_LT(index, rows.size());
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
    const Row& row = rows[index++];
    // With equal sizes and each JSON key found by at() below, both formats have the same set of
    // keys.
    ASSERT_EQ(object.size(), row.size());
    for (const auto& [key, value] : object.items()) {
      SCOPED_TRACE(key);
      const std::string& field = row.at(key);
      if (value.is_null()) {
        EXPECT_EQ(field, "");
      } else if (value.is_string()) {
        EXPECT_EQ(value.get<std::string>(), field);
      } else {
        // Compared as numbers because the spelling may differ: a CSV field can start with the
        // point, as .5, where JSON requires 0.5.
        EXPECT_EQ(value.get<double>(), std::stod(field));
      }
    }
  }
  // Catches JSON output that ends early, which the loop alone would accept.
  EXPECT_EQ(index, rows.size());
  EXPECT_EQ(rows.at(0).at("site"), "Kew, \"east\"");
}

// A JSON number is the value the JSON library would write, in the CSV field's own digits (the
// library's shortest form is not always the shortest: 3.3994780000000002 for 3.399478).
TEST(BatchOutput, JsonNumbersInTheDigitsOfTheCsvField) {
  // The fixed seed gives the same random sequence in each run, so a failure can be repeated.
  std::mt19937 random(26);
  // Drawing the exponent instead of the value spreads the numbers evenly over the magnitudes from
  // 1e-9 to 1e9; a plain draw would hardly ever give a small one.
  std::uniform_real_distribution<double> exponent(-9.0, 9.0);
  for (int i = 0; i < 20000; ++i) {
    const auto value = static_cast<float>(std::pow(10.0, exponent(random)));
    // Rounding adds whole numbers, and zeros of both signs for values below one half.
    for (const float v : {value, -value, std::round(value), -std::round(value), -0.0F}) {
      const std::string text = jsonNumberText(v);
      ASSERT_EQ(nlohmann::ordered_json::parse(text), jsonNumber(v)) << text;
      // Starts from a text that is not empty, to show that the number is added behind it and
      // replaces nothing.
      std::string appended = "[";
      appendJsonNumber(appended, v);
      ASSERT_EQ(appended, "[" + text);
      std::string field = numberField(v);
      // Fields with an exponent or starting with .0 are checked by value only. The others must
      // agree digit for digit once the zero JSON needs is put before the point, as in -.25 and
      // -0.25.
      const bool plain = field.find('E') == std::string::npos && !field.starts_with(".0") &&
                         !field.starts_with("-.0");
      if (plain) {
        if (field.starts_with('.') || field.starts_with("-.")) field.insert(field.find('.'), "0");
        ASSERT_EQ(text, field);
      }
    }
  }
}

// However the rows are shared among threads, they come out in input order.
TEST_F(BatchCommand, OutputInInputOrderWithOneJobAndWithMany) {
  std::string table = "site,latitude,elevation,wind_height,date,tmax,tmin,rhmax,rhmin,wind,cloud\n";
  // The remainders keep the rows valid while varying them: latitudes from -60 to 59, days from 10
  // to 28, and a tmax of 20 to 34 over a tmin of 10. Each fiftieth row has no cloud.
  for (int i = 0; i < 3000; ++i) {
    table += "P" + std::to_string(i) + "," + std::to_string(-60 + i % 120) + ",100,200,2025-" +
             (i % 2 == 0 ? "03-" : "09-") + std::to_string(10 + i % 19) + "," +
             std::to_string(20 + i % 15) + ",10,90,30," + std::to_string(i % 7) + "," +
             (i % 50 == 0 ? "" : std::to_string(i % 100)) + "\n";
  }
  std::vector<std::string> outputs;
  for (const unsigned jobs : {1U, 2U, 8U}) {
    BatchRequest request;
    request.units = UnitSystem::Metric;
    request.jobs = jobs;
    // A row is about 46 bytes long, so 700 bytes hold some fifteen rows and the table is many
    // times larger than eight such pieces.
    request.pieceBytes = 700;
    std::istringstream in(table);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runBatch(request, disk, in, out, err), 0);  // every fiftieth Hargreaves only
    outputs.push_back(out.str());
  }
  // Only the output of one job is checked against the input; the other two must equal it byte for
  // byte, which carries the order over to them.
  const auto rows = csvRows(outputs[0]);
  ASSERT_EQ(rows.size(), 3000U);
  for (std::size_t i = 0; i < rows.size(); ++i)
    ASSERT_EQ(rows[i].at("site"), "P" + std::to_string(i));
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(outputs[2], outputs[0]);
}

// A wrong command line, or a header that cannot serve, stops the run before any row.
TEST_F(BatchCommand, RefusedBeforeAnyRow) {
  const std::string table =
      "site,latitude,elevation,wind_height,month,day,tmax,tmin,rhmax,"
      "rhmin,wind,cloud\nA,38.5,18,200,7,1,32,14,80,30,2,10\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string error;  // how standard error starts
  };
  // Status 2 stands for a wrong command line and 1 for a table that cannot be used. In the last
  // case a good row comes before the record of a million digits, and still nothing may reach
  // standard output.
  const Case cases[] = {
      {{"--jobs", "0"}, table, 2, "solvek: --jobs: Value 0 not in range"},
      {{"--latitude", "33.9S"}, table, 2, "solvek: --latitude \"33.9S\" is not a plain decimal"},
      {{"--latitude", "95"}, table, 2, "solvek: --latitude 95 is outside -90 to 90"},
      {{"--format", "text"}, table, 2, "solvek: --format: text not in"},
      {{},
       "site,month,day,tmax,tmin,rhmax,rhmin,cloud\nA,7,1,32,14,80,30,10\n",
       1,
       "<stdin>:1: column wind"},
      {{},
       "site,month,day,tmax,tmin,rhmax,rhmin,wind\nA,7,1,32,14,80,30,2\n",
       1,
       "<stdin>:1: column cloud"},
      {{}, "just,some\nwords,here\n", 1, "<stdin>:1: no header line"},
      // A truncated download: the header alone.
      {{},
       table.substr(0, table.find('\n') + 1),
       1,
       "solvek: <stdin>: the table has no rows; nothing written (--allow-empty"},
      // The limit the README names is the one enforced.
      {{},
       table + "A,38.5,18,200,7,1,32,14,80,30,2," + std::string(1'000'000, '1') + "\n",
       1,
       "solvek: <stdin>: a record is longer than 64 KiB; nothing written after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CliRun run = batch(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
  }
}

// A table without rows is a batch of nothing only when asked for: the CSV header alone.
TEST_F(BatchCommand, AHeaderOnlyTableWritesTheHeaderAloneWithAllowEmpty) {
  const std::string header =
      "site,latitude,elevation,wind_height,month,day,tmax,tmin,rhmax,"
      "rhmin,wind,cloud\n";
  const CliRun csv = batch({"--allow-empty"}, header);
  EXPECT_EQ(csv.status, 0) << csv.err;
  // Cuts the output of a run with one row to the length of the header-only output, so the two
  // headers must agree. Empty output would pass this too, hence the checks on its start and on its
  // single line end.
  EXPECT_EQ(
      csv.out,
      batch({}, header + "A,38.5,18,200,7,1,32,14,80,30,2,10\n").out.substr(0, csv.out.size()));
  EXPECT_TRUE(csv.out.starts_with("site,date,month,day,")) << csv.out;
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1);
  const CliRun json = batch({"--allow-empty", "--format", "json"}, header);
  EXPECT_EQ(json.status, 0) << json.err;
  // JSON Lines has no header, so a table without rows gives no output at all.
  EXPECT_EQ(json.out, "");
}

// The output file appears whole once the table is done; a run that fails leaves the old one.
TEST_F(BatchCommand, OutputFileOnlyFromARunThatReadTheWholeTable) {
  const std::string table =
      "site,latitude,elevation,wind_height,month,day,tmax,tmin,rhmax,"
      "rhmin,wind,cloud\nA,38.5,18,200,7,1,32,14,80,30,2,10\n";
  directory.write("ETO.CSV", "previous");
  const CliRun done = batch({"--units", "metric", "--output", "ETO.CSV"}, table);
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "");
  // The file must hold exactly what the same run writes to standard output without --output.
  EXPECT_EQ(directory.read("ETO.CSV"), batch({"--units", "metric"}, table).out);

  // Put back because the successful run replaced it; otherwise the check after the failed run
  // would prove nothing.
  directory.write("ETO.CSV", "previous");
  const CliRun failed = batch({"--output", "ETO.CSV"}, "no,header,here\n1,2,3\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err, "");
  EXPECT_EQ(directory.read("ETO.CSV"), "previous");

  // A name given as an argument is read in place of standard input, and the message names that
  // file instead of <stdin>.
  const CliRun missing = batch({"MISSING.CSV"}, "");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "solvek: MISSING.CSV: file not found (device error 53)\n");
}

}  // namespace
}  // namespace solvek::testing

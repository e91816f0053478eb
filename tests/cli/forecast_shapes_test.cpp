// Forecasts as weather services, apps and spreadsheets export them import
// to the very site file that the same forecast typed in the site's units
// gives: the same floats, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/temp_directory.hpp"
#include "typed_days.hpp"

namespace solvek::testing {
namespace {

// One export and the options it needs. The site is metric unless english is set, which also
// selects the file it is compared with.
struct Shape {
  const char* name;
  std::string forecast;
  std::vector<std::string> options;
  bool english = false;
};

// The list is built on the first call and kept, so the reference returned stays valid for the
// whole run.
const std::vector<Shape>& shapes() {
  // All shapes tell of the same three days, and the metric ones must end at winds of 2, 5 and 10
  // m/s and clouds of 25, 50 and 75 %. So 7.2 km/h, 3.8876923 kn and 4.4738726 mph all stand for 2
  // m/s, 2 octas for 25 % and 278.15 K for 5 °C. The long decimals are needed to reach the same
  // float after conversion; shortening one breaks the match. The English shape has round values of
  // its own, such as 4.5 mph.
  static const std::vector<Shape> all{
      {"a weather service's download: metadata, unit-suffixed names, a daily maximum beside "
       "the mean",
       "latitude,longitude,elevation,utc_offset_seconds,timezone\n"
       "38.5,-121.7,18.0,0,GMT\n"
       "\n"
       "time,temperature_2m_max (°C),temperature_2m_min (°C),relative_humidity_2m_max (%),"
       "relative_humidity_2m_min (%),wind_speed_max (km/h),wind_speed_mean (km/h),"
       "cloud_cover_mean (%),precipitation_sum (mm)\n"
       "2028-02-28,20.0,5.0,90,40,30.1,7.2,25,0.0\n"
       "2028-02-29,25.0,10.0,80,30,40.2,18.0,50,1.2\n"
       "2028-03-01,30.0,15.0,70,20,50.3,36.0,75,0.0\n",
       {}},
      {"a European spreadsheet: semicolons, decimal commas, dotted dates, octas, bracketed units",
       "Date;Max Temp [°C];Min Temp [°C];Max Hum [%];Min Hum [%];Wind spd [kmh];Cloud Cover "
       "[octas]\r\n"
       "28.02.2028;20,0;5,0;90;40;7,2;2\r\n"
       "29.02.2028;25,0;10,0;80;30;18;4\r\n"
       "01.03.2028;30,0;15,0;70;20;36;6\r\n",
       {}},
      {"tab-separated with a key and value block, day-first slashes, units as last words, in "
       "another order",
       "station\tDAVIS\n"
       "lat\t38.5\n"
       "\n"
       "cloud fraction\tdate\twind kt\ttmin K\ttmax F\trh max 0-1\trh min 0-1\n"
       "0.25\t28/02/2028\t3,8876923\t278.15\t68\t0,9\t0,4\n"
       "0.5\t29/02/2028\t9,719231\t283.15\t77\t0,8\t0,3\n"
       "0,75\t01/03/2028\t19,438462\t288.15\t86\t0,7\t0,2\n",
       {"--date-format", "DD/MM/YYYY"}},
      {"a US app's export in °F and mph, month-first slashes, into a metric site",
       "Date,High (°F),Low (°F),Humidity High (%),Humidity Low (%),Wind (mph),Cloud Cover (%),"
       "Conditions\n"
       "2/28/2028,68,41,90,40,4.4738726,25,Sunny\n"
       "2/29/2028,77,50,80,30,11.184681,50,\"Cloudy, mild\"\n"
       "3/1/2028,86,59,70,20,22.369363,75,Overcast\n",
       {}},
      {"the same app's export into an English site, as it stands",
       "Date,High (°F),Low (°F),Humidity High (%),Humidity Low (%),Wind (mph),Cloud Cover (%)\n"
       "02/28/2028,68,41,90,40,4.5,25\n"
       "02/29/2028,77,50,80,30,11,50\n"
       "03/01/2028,86,59,70,20,22.5,75\n",
       {},
       true},
      {"camelCase names, a day column as the date, and the wind's unit by --unit",
       "Day,TMax,TMin,RHMax,RHMin,windSpeed,cloudCover,uvIndexMax\n"
       "2028-02-28,20,5,90,40,7.2,25,3\n"
       "2028-02-29,25,10,80,30,18,50,4\n"
       "2028-03-01,30,15,70,20,36,75,5\n",
       {"--unit", "wind=km/h"}},
      {"ISO dates with a time, columns named by --column",
       "when,hi,lo,hum hi,hum lo,breeze,overcast\n"
       "2028-02-28T00:00,20,5,90,40,2,25\n"
       "2028-02-29 00:00:00,25,10,80,30,5,50\n"
       "2028-03-01T00:00Z,30,15,70,20,10,75\n",
       {"--column", "date=when", "--column", "tmax=hi", "--column", "tmin=lo", "--column",
        "rhmax=hum hi", "--column", "rhmin=hum lo", "--column", "wind=breeze", "--column",
        "cloud=overcast"}},
  };
  return all;
}

// The test framework builds a new fixture for each test, so each has its own directory and finds
// no site left by another.
class ForecastShapes : public ::testing::Test {
 protected:
  std::string importedSite(const std::string& name, const std::string& forecast,
                           const std::vector<std::string>& options, bool english) {
    const CliRun run = importedIntoNewSite(disk, directory, name, forecast, options, english);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a function without a
    // result. After a failed import the file is therefore still read, and the import's error text
    // is already in the report.
    EXPECT_EQ(run.status, 0) << run.err;
    return directory.read(name + ".KTD");
  }

  // The directory has to be declared before the disk: members are initialised in this order, and
  // the disk is opened on the directory's path.
  TempDirectory directory;
  PosixDisk disk{directory.path(), PathTexts::Host};
};

// The two plain tables are imported first and serve as the reference, one for each unit system.
// Whole files are compared, so a last-digit difference in a converted value fails even where the
// printed report would look the same.
TEST_F(ForecastShapes, EachShapeGivesTheSiteFileOfTheForecastTypedInTheSiteUnits) {
  const std::string metric = importedSite("TYPEDM", kTypedMetric, {}, false);
  const std::string english = importedSite("TYPEDE", kTypedEnglish, {}, true);
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    EXPECT_EQ(importedSite("SHAPE", shape.forecast, shape.options, shape.english),
              shape.english ? english : metric);
  }
}

// Checks both halves of the rule: the row keeps the date it was given, month 2 and day 29, while
// its ETo is that of 1 March.
TEST_F(ForecastShapes, ALeapDayIsStoredAsTheTwentyNinthAndComputedAsTheFirstOfMarch) {
  const std::string file = importedSite("LEAP", kTypedMetric, {}, false);
  const CliRun run = runCli(disk, {"eto", "--format", "csv", "LEAP"});
  const auto rows = csvRows(run.out);
  // Fatal, because the lines below index the rows; the leap day is the second of the three.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].at("month"), "2");
  EXPECT_EQ(rows[1].at("day"), "29");
  EXPECT_EQ(rows[1].at("status"), "ok");

  // The same weather on 1 March gives the same ETo: the calendar has no
  // leap days, so day 60 of the year is both.
  importedSite("MARCH",
               "month,day,tmax,tmin,rhmax,rhmin,wind,cloud\n"
               "3,1,25,10,80,30,5,50\n",
               {}, false);
  // Day 60 comes from 31 + 29 for 29 February and from 31 + 28 + 1 for 1 March. The weather in
  // this row has to equal that of the leap day, or the comparison says nothing about the calendar.
  const auto march = csvRows(runCli(disk, {"eto", "--format", "csv", "MARCH"}).out);
  ASSERT_EQ(march.size(), 1u);
  // The values are compared as printed in the CSV, one for each method, and the method's name is
  // added to a failure.
  for (const char* eto : {"eto_penman", "eto_hargreaves", "eto_fao56"})
    EXPECT_EQ(rows[1].at(eto), march[0].at(eto)) << eto;
}

}  // namespace
}  // namespace solvek::testing

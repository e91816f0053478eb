// Files shaped as services, station networks, spreadsheets and loggers write
// them: each gives the site file (or the batch output) of the same days typed
// in the site's units, or stops with a message that names the column and the
// way out. None gives another ETo with exit 0.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_command.hpp"
#include "cli_run.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/site_files.hpp"
#include "support/temp_directory.hpp"
#include "typed_days.hpp"

namespace solvek::testing {
namespace {

// The same three days, and a fourth with nothing measured but the date.
constexpr const char* kTypedWithGap =
    "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
    "2028-02-28,20,5,90,40,2,25\n"
    "2028-02-29,25,10,80,30,5,50\n"
    "2028-03-01,30,15,70,20,10,75\n"
    "2028-03-02,,,,,,\n";

// Writes a byte-order mark and then, for each character, its byte followed by a zero byte, so "AB"
// becomes FF FE 41 00 42 00. This holds for ASCII alone: the bytes of a multi-byte UTF-8 character
// would each turn into a separate code unit. The zero is appended as a char, because a string
// literal holding just a zero would append nothing.
std::string utf16LittleEndian(const std::string& ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) {
    text += c;
    text += '\0';
  }
  return text;
}

// One row of the table below, filled by position, so the order of the fields matters. The defaults
// let a row stop after its options when it describes a metric site, the plain three days and no
// note.
struct Shape {
  const char* name;
  // A std::string and not a C string, because the UTF-16 row holds zero bytes that would cut it
  // short.
  std::string forecast;
  std::vector<std::string> options;
  // Chooses the units of the new site and, where typed is null, which of the two typed tables is
  // the yardstick.
  bool english = false;
  const char* typed = nullptr;  // the same days typed; nothing: the plain three days
  const char* note = nullptr;   // a note standard error must hold
};

const std::vector<Shape>& shapes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. In the Windows-1252 row the literals break after \xB0 because F is itself a hex digit:
  // written together, the escape would swallow it and no longer fit in a char.
  static const std::vector<Shape> all{
      {"a weather API in metric: unit words glued to the names",
       "time,temperature_max_degC,temperature_min_degC,relative_humidity_max_pct,"
       "relative_humidity_min_pct,wind_km_h,cloud_cover_mean_pct,pressure_msl_hPa\n"
       "2028-02-28,20.0,5.0,90,40,7.2,25,1013\n"
       "2028-02-29,25.0,10.0,80,30,18.0,50,1009\n"
       "2028-03-01,30.0,15.0,70,20,36.0,75,1002\n",
       {},
       false,
       nullptr,
       "not used: pressure_msl_hPa"},
      {"the same API in imperial units into an English site: wind in m/s by its glued word",
       "time,temperature_max_degF,temperature_min_degF,relative_humidity_max,"
       "relative_humidity_min,wind_ms,cloud_cover_mean\n"
       "2028-02-28,68,41,90,40,2.01168,25\n"
       "2028-02-29,77,50,80,30,4.91744,50\n"
       "2028-03-01,86,59,70,20,10.0584,75\n",
       {},
       true},
      {"the imperial API into a metric site: °F and mp/h spelt out",
       "date,Max Temperature (deg F),Min Temperature (deg F),RHmax,RHmin,WSPD (mp/h),"
       "Sky Cover (%)\n"
       "2028-02-28,68,41,90,40,4.4738726,25\n"
       "2028-02-29,77,50,80,30,11.184681,50\n"
       "2028-03-01,86,59,70,20,22.369363,75\n",
       {}},
      {"a station network's daily table: quality flags and missing-value codes",
       "STID,DATE,TMAX,TMAX_FLAG,TMIN,TMIN_FLAG,RH_max,RH_min,WS_ms_Avg,WS_QC,CLOUD,PRCP\n"
       "ACME,2028-02-28,20,,5,,90,40,2,,25,0\n"
       "ACME,2028-02-29,25,E,10,,80,30,5,S,50,-9999\n"
       "ACME,2028-03-01,30,,15,,70,20,10,,75,M\n"
       "ACME,2028-03-02,-9999,,-999,,NA,--,-99.9,,M,NaN\n",
       {},
       false,
       kTypedWithGap,
       "not used: STID, PRCP; quality flags TMAX_FLAG, TMIN_FLAG, WS_QC"},
      {"a German spreadsheet: semicolons, decimal commas, dotted dates, Achtel",
       "Datum;Höchsttemperatur (°C);Tiefsttemperatur (°C);rel. Feuchte max (%);"
       "rel. Feuchte min (%);Windgeschwindigkeit (km/h);Bewölkung (Achtel)\r\n"
       "28.02.2028;20,0;5,0;90;40;7,2;2\r\n"
       "29.02.2028;25,0;10,0;80;30;18;4\r\n"
       "01.03.2028;30,0;15,0;70;20;36;6\r\n",
       {}},
      {"a French spreadsheet",
       "Date;Température max (°C);Température min (°C);Humidité max (%);Humidité min (%);"
       "Vent moyen (m/s);Nébulosité (octas)\n"
       "2028-02-28;20;5;90;40;2;2\n"
       "2028-02-29;25;10;80;30;5;4\n"
       "2028-03-01;30;15;70;20;10;6\n",
       {}},
      {"Spanish, Portuguese and Italian names",
       "Fecha,Temperatura Máxima (°C),Temperatura mínima (°C),Umidade relativa máxima (%),"
       "Umidità minima (%),Velocidad del viento (m/s),Nuvolosità (%)\n"
       "2028-02-28,20,5,90,40,2,25\n"
       "2028-02-29,25,10,80,30,5,50\n"
       "2028-03-01,30,15,70,20,10,75\n",
       {}},
      {"a US Excel \"Save as CSV\": Windows-1252 degree signs, a totals row and blank lines",
       "Date,High (\xB0"
       "F),Low (\xB0"
       "F),Humidity High (%),Humidity Low (%),Wind (mph),Cloud Cover (%)\r\n"
       "2/28/2028,68,41,90,40,4.4738726,25\r\n"
       "2/29/2028,77,50,80,30,11.184681,50\r\n"
       "3/1/2028,86,59,70,20,22.369363,75\r\n"
       ",,,,,,\r\n"
       "Average,77,50,80,30,12.67,50\r\n"
       "\r\n",
       {},
       false,
       nullptr,
       "read as Windows-1252"},
      {"a logger table: a units row and a processing row under the names",
       "\"TOA5\",\"Field1\",\"CR1000\",\"1234\",\"CR1000.Std.32\",\"CPU:daily.CR1\",\"77\","
       "\"Daily\"\n"
       "\"TIMESTAMP\",\"RECORD\",\"AirTC_Max\",\"AirTC_Min\",\"RH_Max\",\"RH_Min\","
       "\"WS_ms_Avg\",\"Cloud_Avg\"\n"
       "\"TS\",\"RN\",\"Deg C\",\"Deg C\",\"%\",\"%\",\"meters/second\",\"%\"\n"
       "\"\",\"\",\"Max\",\"Min\",\"Max\",\"Min\",\"Avg\",\"Avg\"\n"
       "\"2028-02-28 00:00:00\",1,20,5,90,40,2,25\n"
       "\"2028-02-29 00:00:00\",2,25,10,80,30,5,50\n"
       "\"2028-03-01 00:00:00\",3,30,15,70,20,10,75\n",
       {},
       false,
       nullptr,
       "not used: RECORD"},
      {"a reanalysis export in kelvin with a 0-1 cloud fraction it names",
       "time,t2m_max (K),t2m_min (K),rh_max (0-1),rh_min (0-1),ws (m s-1),cloud_cover (frac)\n"
       "2028-02-28,293.15,278.15,0.9,0.4,2,0.25\n"
       "2028-02-29,298.15,283.15,0.8,0.3,5,0.5\n"
       "2028-03-01,303.15,288.15,0.7,0.2,10,0.75\n",
       {}},
      {"the reanalysis export with its cloud fraction unnamed, and --unit saying which",
       "time,tmax K,tmin K,rhmax,rhmin,wind,cloud\n"
       "2028-02-28,293.15,278.15,90,40,2,0.25\n"
       "2028-02-29,298.15,283.15,80,30,5,0.5\n"
       "2028-03-01,303.15,288.15,70,20,10,0.75\n",
       {"--unit", "cloud=0-1"}},
      {"UTF-16 with a byte-order mark",
       utf16LittleEndian("Date,TMax,TMin,RHMax,RHMin,Wind,Cloud\r\n"
                         "2028-02-28,20,5,90,40,2,25\r\n"
                         "2028-02-29,25,10,80,30,5,50\r\n"
                         "2028-03-01,30,15,70,20,10,75\r\n"),
       {}},
      {"a radiation column import cannot store, named with the way to use it",
       "date,tmax,tmin,rhmax,rhmin,wind,cloud,SRAD (W/m2)\n"
       "2028-02-28,20,5,90,40,2,25,100\n"
       "2028-02-29,25,10,80,30,5,50,200\n"
       "2028-03-01,30,15,70,20,10,75,300\n",
       {},
       false,
       nullptr,
       "SRAD (W/m2) (a site's table holds cloud cover; solvek batch uses measured sun)"},
  };
  return all;
}

// GoogleTest makes a new fixture object for each test, so site files carry over between the
// imports of one test but not from one test to the next.
class WorldExports : public ::testing::Test {
 protected:
  // The site file is written anew before the import, so a test can reuse a name without days left
  // over from the previous run. The forecast arrives on standard input, which is why the messages
  // expected below begin with <stdin>.
  CliRun imported(const std::string& name, const std::string& forecast,
                  const std::vector<std::string>& options, bool english) {
    return importedIntoNewSite(disk, directory, name, forecast, options, english);
  }

  // Imports without options and gives back the resulting file. The status is checked with EXPECT
  // because ASSERT can't be used in a function that returns a value; after a failed import the
  // file is still returned and the caller's comparison still runs.
  std::string importedSite(const std::string& name, const std::string& forecast, bool english) {
    const CliRun run = imported(name, forecast, {}, english);
    EXPECT_EQ(run.status, 0) << run.err;
    return directory.read(name + ".KTD");
  }

  // Must stay declared before disk: members are initialised in order of declaration, and disk is
  // built from this directory's path.
  TempDirectory directory;
  PosixDisk disk{directory.path()};
};

TEST_F(WorldExports, EachGivesTheSiteFileOfTheSameDaysTypedInTheSiteUnits) {
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    // A row's own table comes first, then the one for the site's units. The station network row
    // brings kTypedWithGap because it has a fourth day without measurements, which the three-day
    // tables would not match.
    const char* typed = shape.typed ? shape.typed : shape.english ? kTypedEnglish : kTypedMetric;
    // Imported again for each shape, since the yardstick depends on that row's units and days.
    const std::string expected = importedSite("TYPED", typed, shape.english);
    const CliRun run = imported("SHAPE", shape.forecast, shape.options, shape.english);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(directory.read("SHAPE.KTD"), expected);
    // Searched for as a part of standard error, so other notes may stand beside it. A row without
    // a note leaves standard error unchecked here.
    if (shape.note) {
      EXPECT_NE(run.err.find(shape.note), std::string::npos) << run.err;
    }
  }
}

TEST_F(WorldExports, WhatCannotBeKnownStopsNamingTheColumnAndTheWayOut) {
  // The case with the 0-1 cloud column must stay first: the checks after the loop take it as
  // cases[0].
  const struct {
    const char* name;
    std::string forecast;
    const char* message;
  } cases[] = {
      {"a 0-1 cloud column without a unit",
       "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
       "2028-02-28,20,5,90,40,2,0.25\n"
       "2028-02-29,25,10,80,30,5,0\n"
       "2028-03-01,30,15,70,20,10,1\n",
       "<stdin>:1: column \"cloud\": every value lies between 0 and 1, a fraction or a per "
       "cent; say which with --unit cloud=0-1 or --unit cloud=%\n"},
      {"a glued unit word SOLVEK does not know",
       "date,tmax,tmin,rhmax,rhmin,wind_fps,cloud\n2028-02-28,20,5,90,40,2,25\n",
       "<stdin>:1: column \"wind_fps\": \"fps\" is no unit SOLVEK knows; give one with --unit "
       "wind=UNIT\n"},
      {"a units row with a unit SOLVEK does not know",
       "date,tmax,tmin,rhmax,rhmin,wind,cloud\n,C,C,%,%,furlong/fortnight,%\n"
       "2028-02-28,20,5,90,40,2,25\n",
       "<stdin>:1: column \"wind\": \"furlong/fortnight\" is no unit SOLVEK knows; give one "
       "with --unit wind=UNIT\n"},
      {"a per cent unit for wind",
       "date,tmax,tmin,rhmax,rhmin,wind_pct,cloud\n2028-02-28,20,5,90,40,2,25\n",
       "<stdin>:1: column \"wind_pct\": % is no unit of wind; give one with --unit "
       "wind=UNIT\n"},
  };
  // Must be given the same values importedIntoNewSite uses for a metric site; if those change,
  // this has to follow or the comparison in the loop fails.
  const std::string before = newSiteFile("38.5", "18", "200", "metric");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = imported("STOP", c.forecast, {}, false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    // The status and message alone would not show a partial write; comparing the whole file does.
    EXPECT_EQ(directory.read("STOP.KTD"), before);
  }
  // Said which, the cloud column is taken.
  const CliRun fraction = imported("STOP", cases[0].forecast, {"--unit", "cloud=0-1"}, false);
  // The column holds 0.25, 0 and 1, which fit both readings, so the same forecast must pass with
  // either unit. Just the exit status is compared here, not the stored cloud values.
  EXPECT_EQ(fraction.status, 0) << fraction.err;
  const CliRun percent = imported("STOP", cases[0].forecast, {"--unit", "cloud=%"}, false);
  EXPECT_EQ(percent.status, 0) << percent.err;
}

// A table of several stations with measured radiation in W/m² and a station id by its
// network's name gives batch's output of the same table typed with rs in MJ/m²/day.
TEST_F(WorldExports, AMultiStationTableUsesItsRadiationAndStationId) {
  const std::string shaped =
      "STID,Date,TMAX,TMIN,RHMAX,RHMIN,WSPD,SRAD (W/m2),PRES (kPa)\n"
      "ACME,2028-07-01,32,14,80,30,2,300,101.1\n"
      "ACME,2028-07-02,33,15,75,25,3,310,101.0\n"
      "BESS,2028-07-01,30,12,90,35,4,250,98.2\n";
  // W/m² becomes MJ/m²/day by 86,400 seconds over a million, a factor of 0.0864: 300 gives 25.92,
  // 310 gives 26.784 and 250 gives 21.6.
  const std::string typed =
      "site,date,tmax,tmin,rhmax,rhmin,wind,rs\n"
      "ACME,2028-07-01,32,14,80,30,2,25.92\n"
      "ACME,2028-07-02,33,15,75,25,3,26.784\n"
      "BESS,2028-07-01,30,12,90,35,4,21.6\n";
  // Neither table has a latitude, elevation or wind height column, so these options supply them
  // for both stations and in both runs.
  const std::vector<std::string> site{"batch",      "--units",       "metric",
                                      "--latitude", "36.5",          "--elevation",
                                      "300",        "--wind-height", "200"};
  const CliRun fromShape = runCli(disk, site, shaped);
  const CliRun fromTyped = runCli(disk, site, typed);
  EXPECT_EQ(fromShape.status, 0) << fromShape.err;
  EXPECT_EQ(fromShape.out, fromTyped.out);
  // The exact text also shows that STID and SRAD were taken, since PRES alone is listed as not
  // used.
  EXPECT_EQ(fromShape.err, "solvek: <stdin>: note: not used: PRES (kPa)\n");
  // Equal outputs would also result if both runs lost the station, so the id is looked for by
  // itself.
  EXPECT_NE(fromShape.out.find("ACME"), std::string::npos);

  // A batch cloud column of fractions stops before any line is written.
  const CliRun ambiguous = runCli(disk, {"batch", "--units", "metric", "--latitude", "36.5"},
                                  "date,tmax,tmin,rhmax,rhmin,wind,cloud\n"
                                  "2028-07-01,32,14,80,30,2,0.5\n");
  EXPECT_EQ(ambiguous.status, 1);
  EXPECT_EQ(ambiguous.out, "");
  EXPECT_NE(ambiguous.err.find("--unit cloud=0-1 or --unit cloud=%"), std::string::npos);
}

// A logger's table through batch in small pieces: each piece is read under the header and
// its units rows, and the notes count every piece's summary rows and blank lines.
TEST_F(WorldExports, ALoggerTableThroughBatchInPieces) {
  std::string logger =
      "\"TOA5\",\"Field1\",\"CR1000\"\n"
      "\"TIMESTAMP\",\"RECORD\",\"AirTC_Max\",\"AirTC_Min\",\"RH_Max\",\"RH_Min\","
      "\"WS_ms_Avg\",\"SlrMJ_Tot\"\n"
      "\"TS\",\"RN\",\"Deg F\",\"Deg F\",\"%\",\"%\",\"meters/second\",\"MJ/m^2\"\n"
      "\"\",\"\",\"Max\",\"Min\",\"Max\",\"Min\",\"Avg\",\"Tot\"\n";
  std::string typed = "date,tmax,tmin,rhmax,rhmin,wind,rs\n";
  // Builds both tables in step. 86 and 59 °F are 30 and 15 °C, and the radiation cycles through 10
  // to 18 (day 8 gives 18, day 9 gives 10), so neighbouring days differ and a swapped or lost row
  // shows in the output.
  for (int day = 1; day <= 28; ++day) {
    const std::string date = "2028-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    logger += "\"" + date + " 00:00:00\"," + std::to_string(day) + ",86,59,90,40,2," +
              std::to_string(10 + day % 9) + "\n";
    typed += date + ",30,15,90,40,2," + std::to_string(10 + day % 9) + "\n";
    // Adds a blank line after days 10 and 20, the two that the last note counts.
    if (day % 10 == 0) logger += "\n";
  }
  logger += "Total,,,,,,,300\n";
  const std::vector<std::string> site{"batch",      "--units",       "metric",
                                      "--latitude", "36.5",          "--elevation",
                                      "300",        "--wind-height", "200"};
  const CliRun fromTyped = runCli(disk, site, typed);
  // Calls runBatch directly to set the piece size. Units, latitude, elevation and wind height must
  // repeat the options in site, or the outputs would differ for reasons that have nothing to do
  // with pieces.
  BatchRequest request;
  request.units = UnitSystem::Metric;
  request.latitude = "36.5";
  request.elevation = "300";
  request.windSensorHeight = "200";
  request.jobs = 3;
  // A data row takes about 41 bytes, so the 28 days come to more than 1,100 bytes, several times
  // this size.
  request.pieceBytes = 200;
  std::istringstream in(logger);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runBatch(request, disk, in, out, err), 0) << err.str();
  // Compares the whole text, so the rows must come out in input order although three jobs are
  // asked for.
  EXPECT_EQ(out.str(), fromTyped.out);
  // The unused column must be noted once and not per piece, and the summary row's line counted
  // from the top of the whole table.
  EXPECT_EQ(err.str(),
            "solvek: <stdin>: note: not used: RECORD\n"
            "solvek: <stdin>: note: 1 summary row (total, mean, ...) skipped from line 35\n"
            "solvek: <stdin>: note: 2 blank lines skipped\n");
}

}  // namespace
}  // namespace solvek::testing

// solvek grid: daily NetCDF fields in, each cell computed as batch computes a row of the same
// values, a NetCDF-4 file out. Inputs are CF grids written by ncgen; the output is read back by
// netCDF-C and ncdump.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_row.hpp"
#include "cli_run.hpp"
#include "core/number_text.hpp"
#include "forecast_input/forecast_reader.hpp"
#include "grid/grid_output.hpp"
#include "grid_files.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

// Days and cells size the value lists, so a daily variable holds 18 numbers. The output test's
// chunks of 3, 2, 3 are these days by two latitudes and three longitudes.
constexpr std::size_t kDays = 3;
constexpr std::size_t kCells = 6;

// Seventeen significant digits bring a double back unchanged when the text is parsed, so batch
// starts from the same numbers as the grid. The longest such text is about 24 characters, well
// within the buffer.
std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A value of each cell and day, i = day * cells + cell.
using Values = std::function<double(double day, double cell)>;

// Cells run fastest, which is the order of a variable on time, lat, lon: day 1, cell 2 lands at
// index 8. With daily false only day 0 is taken, giving the 6 values of a field without a time
// dimension.
std::vector<double> valuesOf(const Values& values, bool daily = true) {
  std::vector<double> all;
  for (std::size_t day = 0; day < (daily ? kDays : 1); ++day)
    for (std::size_t cell = 0; cell < kCells; ++cell)
      all.push_back(values(static_cast<double>(day), static_cast<double>(cell)));
  return all;
}

// One column of batch's table and the grid variables that hold the same values.
struct Column {
  // The header carries batch's unit in its text, while the grid's unit is in the variables'
  // attributes; the two must name the same unit for the values to agree.
  std::string header;  // in batch's table
  // Usually one variable; the wind of cloudPath has two, its components, against a single speed in
  // the table.
  std::vector<GridVariable> variables;
  Values batchValue;  // NaN: an empty field
};

// Both sides come from the one function: the grid gets its values laid out as a list, and
// batchTable calls it again for each row.
Column daily(std::string header, std::string name, std::vector<std::string> attributes,
             const Values& values) {
  return Column{std::move(header),
                {GridVariable{std::move(name), std::move(attributes), valuesOf(values)}},
                values};
}

struct UnitPath {
  const char* title;
  std::vector<Column> columns;
  // Compared only on paths where notComputed is 0, since a path with gaps can draw on more than
  // one source.
  const char* radiation;        // the word batch prints
  // The test counts the rows whose status is not ok and expects exactly this number, so a change
  // to a path's gaps has to change it too.
  std::size_t notComputed = 0;  // cell-days batch does not call ok
  bool deflated = false;        // daily variables compressed a day a chunk: read through netCDF
};

// The steps here and in most of the functions below are whole numbers or binary fractions such as
// 0.25 and 0.125, which a float holds exactly, so storing them as float loses nothing against the
// table's text. The maximum stays above the minimum: at its lowest it is 29, where kTMinC peaks at
// 15.125.
const Values kTMaxC = [](double d, double c) { return 30 + 0.25 * c - 0.5 * d; };
const Values kTMinC = [](double d, double c) { return 14 + 0.125 * c + 0.25 * d; };
const Values kRHMax = [](double, double c) { return 80.0 - c; };
const Values kRHMin = [](double d, double) { return 30 + 0.5 * d; };
const Values kWind = [](double d, double c) { return 2 + 0.125 * (d * 6 + c); };
// The remainder keeps the cover between 0 and 55 %: cell-day 11 gives 55, cell-day 12 starts again
// at 0 and cell-day 13 gives 5.
const Values kCloud = [](double d, double c) { return 5.0 * std::fmod(d * 6 + c, 12); };
const Values kElevation = [](double, double c) { return 10 + 50.0 * c; };

Column elevationColumn(const char* header, const char* units, const Values& values) {
  // The variable has no time dimension and so holds 6 values. Batch has no such field and repeats
  // the elevation on each day's row, which works because the functions passed here ignore the day.
  return Column{header,
                {GridVariable{"elevation",
                              {"standard_name = \"surface_altitude\"",
                               std::string("units = \"") + units + "\""},
                              valuesOf(values, false),
                              "lat, lon"}},
                values};
}

std::vector<std::string> cf(const char* standardName, const char* methods, const char* units) {
  std::vector<std::string> attributes{std::string("standard_name = \"") + standardName + "\"",
                                      std::string("units = \"") + units + "\""};
  // An empty methods argument leaves the attribute out altogether, rather than writing an empty
  // one, so a path can also present a variable that states no cell_methods.
  if (*methods != '\0') attributes.push_back(std::string("cell_methods = \"") + methods + "\"");
  return attributes;
}

// The metric path: the units batch computes in, radiation measured.
UnitPath metricPath() {
  // The order of the columns is relied on elsewhere: gapsPath changes them by index, the renaming
  // test gives its new names by position, and the failing cases take variable 0 as tmax and
  // variable 6 as clt.
  return {"metric units, measured radiation in W m-2",
          {daily("tmax (°C)", "tmax", cf("air_temperature", "time: maximum", "degC"), kTMaxC),
           daily("tmin (°C)", "tmin", cf("air_temperature", "time: minimum", "degC"), kTMinC),
           daily("rhmax (%)", "rmax", cf("relative_humidity", "time: maximum", "%"), kRHMax),
           daily("rhmin (%)", "rmin", cf("relative_humidity", "time: minimum", "%"), kRHMin),
           daily("wind (m/s)", "wind", cf("wind_speed", "time: mean", "m s-1"), kWind),
           daily("rs (W/m2)", "rsds",
                 cf("surface_downwelling_shortwave_flux_in_air", "time: mean", "W m-2"),
                 [](double d, double c) { return 300 + 2.5 * (d * 6 + c); }),
           daily("cloud (%)", "clt", cf("cloud_area_fraction", "time: mean", "%"), kCloud),
           elevationColumn("elevation (m)", "m", kElevation)},
          "measured"};
}

// Converted units: packed kelvin with a missing cell, humidity as a fraction, km/h, sunshine in
// seconds, elevation in feet.
UnitPath convertedPath() {
  // These are the stored integers, before scaling: 325 at day 0, cell 0 unpacks to 325 * 0.01 +
  // 300 = 303.25 K. They run from 225 to 450, whole numbers that fit a short.
  const auto packed = [](double d, double c) { return 325.0 + 25.0 * c - 50.0 * d; };
  std::vector<double> raw = valuesOf(packed);
  // Index 4 is day 0, cell 4. The batch function below returns NaN for the same cell-day, which
  // becomes an empty field, and this one gap is the path's notComputed of 1.
  raw[4] = -32767;  // the fill value: no tmax there
  // The grid is given packed numbers with their scale and offset, while batch is given the kelvin
  // already unpacked by the same arithmetic. A grid that skipped or reordered the unpacking would
  // differ from batch.
  Column tmax{
      "tmax (K)",
      {GridVariable{
          "tasmax",
          {"standard_name = \"air_temperature\"", "cell_methods = \"time: maximum\"",
           "units = \"K\"", "scale_factor = 0.01", "add_offset = 300.", "_FillValue = -32767s"},
          raw,
          "time, lat, lon",
          "short"}},
      [packed](double d, double c) { return d * 6 + c == 4 ? NAN : packed(d, c) * 0.01 + 300.0; }};
  return {
      "converted units, packed values, sunshine in seconds",
      {tmax,
       daily("tmin (K)", "tasmin", cf("air_temperature", "time: minimum", "K"),
             [](double d, double c) { return 287.25 + 0.125 * c + 0.25 * d; }),
       daily("rhmax (0-1)", "hursmax", cf("relative_humidity", "time: maximum", "1"),
             [](double, double c) { return 0.8125 - 0.0078125 * c; }),
       daily("rhmin (0-1)", "hursmin", cf("relative_humidity", "time: minimum", "1"),
             [](double d, double) { return 0.3125 + 0.0078125 * d; }),
       daily("wind (km/h)", "sfcWind", cf("wind_speed", "", "km h-1"),
             [](double d, double c) { return 7.5 + 0.5 * (d * 6 + c); }),
       daily("sunshine (s)", "sund", cf("duration_of_sunshine", "", "s"),
             [](double d, double c) { return 36000 + 450.0 * (d * 6 + c); }),
       elevationColumn("elevation (ft)", "ft", [](double, double c) { return 30 + 160.0 * c; })},
      "sunshine",
      1};
}

// Cloud cover alone as a fraction, humidity as the day's mean, wind as its components.
UnitPath cloudPath() {
  // The components stay apart until solvek combines them. At day 0, cell 0 they are 1.5 and -1.0,
  // and batch is given the speed sqrt(2.25 + 1.0), about 1.803 m/s; the negative sign checks that
  // direction does not matter.
  const Values u = [](double d, double c) { return 1.5 + 0.25 * c - 0.125 * d; };
  const Values v = [](double d, double c) { return -1.0 + 0.125 * c + 0.25 * d; };
  Column wind{
      "wind (m/s)",
      {GridVariable{"uas", cf("eastward_wind", "", "m s-1"), valuesOf(u)},
       GridVariable{"vas", cf("northward_wind", "", "m s-1"), valuesOf(v)}},
      [u, v](double d, double c) { return std::sqrt(u(d, c) * u(d, c) + v(d, c) * v(d, c)); }};
  // The temperatures carry units alone, so they have to be recognised by name. The cloud fraction
  // climbs in sixteenths to 0.9375 and then returns to 0, never reaching 1. The last two values
  // state that no cell-day is refused and that gridOf is to compress the daily variables.
  return {"cloud cover as a fraction, mean humidity, wind components, compressed",
          {daily("tmax (°C)", "tasmax", {"units = \"degC\""}, kTMaxC),
           daily("tmin (°C)", "tasmin", {"units = \"degC\""}, kTMinC),
           daily("rhmean (%)", "hurs", cf("relative_humidity", "time: mean", "%"),
                 [](double, double c) { return 55 + 0.5 * c; }),
           wind,
           daily("cloud (0-1)", "tcc", cf("cloud_area_fraction", "", "1"),
                 [](double d, double c) { return 0.0625 * std::fmod(d * 6 + c, 16); }),
           elevationColumn("elevation (m)", "m", kElevation)},
          "cloud",
          0,
          true};
}

// The dew point in kelvin, radiation as a daily amount in MJ m-2.
UnitPath dewPointPath() {
  // The dew point runs from 283.25 to 284.75 K, at most 11.6 °C, and so stays below the lowest
  // minimum of 14 °C. No column gives humidity in another form, so the dew point is what supplies
  // the vapour pressure.
  return {"dew point, radiation in MJ m-2",
          {daily("tmax (°C)", "tx", {"units = \"Celsius\""}, kTMaxC),
           daily("tmin (°C)", "tn", {"units = \"Celsius\""}, kTMinC),
           daily("tdew (K)", "d2m", cf("dew_point_temperature", "", "K"),
                 [](double d, double c) { return 283.5 + 0.25 * c - 0.125 * d; }),
           daily("wind (m/s)", "vs", {"units = \"m/s\""}, kWind),
           daily("rs (MJ/m2)", "ssrd", {"units = \"MJ m-2\""},
                 [](double d, double c) { return 25 - 0.0625 * (d * 6 + c); }),
           elevationColumn("elevation (m)", "m", kElevation)},
          "measured"};
}

// A daily column with no value at some cell-days (i = day * cells + cell), and other values
// set at others.
Column withGaps(Column column, const std::vector<std::size_t>& gaps,
                const std::vector<std::pair<std::size_t, double>>& changed = {}) {
  // Only the first variable is changed, so this suits a column that one variable supplies. The
  // column was taken by value, and the caller's original is untouched until it assigns the result.
  GridVariable& variable = column.variables.front();
  variable.attributes.push_back("_FillValue = -9999.f");
  // The old function is copied before batchValue is replaced, because the new one falls back on it
  // for cell-days that are neither gaps nor changed.
  const Values values = column.batchValue;
  column.batchValue = [values, gaps, changed](double d, double c) {
    const auto i = static_cast<std::size_t>(d) * kCells + static_cast<std::size_t>(c);
    // Gaps are looked up before changes, so a cell-day listed in both is a gap.
    for (const std::size_t gap : gaps)
      if (gap == i) return static_cast<double>(NAN);
    for (const auto& [at, value] : changed)
      if (at == i) return value;
    return values(d, c);
  };
  // The grid's list is rebuilt from the new function, so grid and table cannot disagree about
  // which cell-days are altered. It is rebuilt for all days, which is why the column has to be a
  // daily one.
  variable.values = valuesOf(column.batchValue);
  // A gap is NaN to batchTable, which leaves the field empty, but the file marks it with the
  // number declared above as _FillValue. The two must stay the same number, or the grid would read
  // the marker as a measurement.
  for (double& value : variable.values)
    if (std::isnan(value)) value = -9999;
  return column;
}

// The metric path with gaps: cell-days under a cloud where rs is missing, with Hargreaves alone
// where the wind or every sky is, and refused where a maximum is below its minimum. The lanes
// that cell-days are worked in then hold skies of every kind and rows the long way between them.
UnitPath gapsPath() {
  UnitPath path = metricPath();
  path.title = "metric units with gaps and maxima below their minima";
  std::vector<Column>& c = path.columns;
  // Cell-day 7 is day 1, cell 1, where kTMinC gives 14.375, so a maximum of 10 lies below it.
  c[0] = withGaps(c[0], {}, {{7, 10.0}});    // tmax below tmin
  c[1] = withGaps(c[1], {}, {{15, -99.0}});  // the reader's code for no value
  // Cell-day 9 is day 1, cell 3, where kRHMin gives 30.5, above the 20 set here.
  c[2] = withGaps(c[2], {}, {{9, 20.0}});    // rhmax below rhmin
  c[3] = withGaps(c[3], {}, {{13, -5.0}});   // out of range: refused
  c[4] = withGaps(c[4], {5});                // no wind: Hargreaves alone
  // Cell-days 3 and 14 still have a cloud cover and are computed from it. Cell-day 11 loses its
  // cloud cover in the next line as well.
  c[5] = withGaps(c[5], {3, 11, 14});        // no rs: the cloud cover
  // At cell-day 2 radiation is still measured, so losing the cloud cover there does not stop the
  // row from being ok.
  c[6] = withGaps(c[6], {2, 11});            // no sky at all at 11: Hargreaves alone
  // The six are cell-days 5 (no wind), 7 (temperatures crossed), 9 (humidities crossed), 11 (no
  // sky), 13 (humidity out of range) and 15 (no minimum). Cell-days 2, 3 and 14 have gaps too but
  // stay ok.
  path.notComputed = 6;
  return path;
}

GridFile gridOf(const UnitPath& path) {
  GridFile file;
  file.days = kDays;
  for (const Column& column : path.columns)
    file.variables.insert(file.variables.end(), column.variables.begin(), column.variables.end());
  for (GridVariable& variable : file.variables) {
    // The elevation is skipped because it has two dimensions and the chunk sizes below name three.
    if (!path.deflated || variable.dimensions != "time, lat, lon") continue;
    // A chunk is one day of the two by three cells. ncgen takes names such as _ChunkSizes and
    // _DeflateLevel as storage settings for the variable, not as attributes to keep.
    variable.attributes.emplace_back("_ChunkSizes = 1, 2, 3");
    variable.attributes.emplace_back("_DeflateLevel = 1");
  }
  return file;
}

// Batch's table of the same values, one row a cell and day in the grid's order.
std::string batchTable(const UnitPath& path, const GridFile& file) {
  // The wind height of 2 m in each row matches the --wind-height 2 given to the grid command; the
  // two have to change together.
  std::string table = "date,latitude,wind_height (m)";
  for (const Column& column : path.columns)
    table += "," + column.header;
  table += "\n";
  for (std::size_t day = 0; day < kDays; ++day) {
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      // The day is appended to a fixed zero, which holds for up to nine days. Longitude runs
      // fastest, so dividing by the number of longitudes finds the row: with three of them, cell 4
      // is on latitude 1.
      table += "2024-07-0" + std::to_string(day + 1) + "," +
               exact(file.latitudes[cell / file.longitudes.size()]) + ",2";
      for (const Column& column : path.columns) {
        const double value = column.batchValue(static_cast<double>(day), static_cast<double>(cell));
        // NaN becomes an empty field, batch's form of a missing value, instead of the text nan.
        table += "," + (std::isnan(value) ? std::string() : exact(value));
      }
      table += "\n";
    }
  }
  return table;
}

// Batch's rows of the table computed in process, by its reader and row code, to the float.
std::vector<BatchEto> batchRows(const std::string& table) {
  std::istringstream in(table);
  // Metric here matches the --units metric of the command the test runs on the same table, so the
  // floats computed here and the text printed there describe the same rows.
  ForecastReader reader(in, {UnitSystem::Metric, {}, SlashDates::MonthFirst, {}});
  // A header that is not accepted gives no rows, and the caller's assertion on the count then
  // fails before any cell is compared.
  if (reader.findHeader()) return {};
  std::vector<BatchEto> rows;
  ForecastRecord record;
  while (reader.next(record))
    rows.push_back(computeBatchRow(record, {}, UnitSystem::Metric));
  return rows;
}

// The grid's value equals batch's in process to the float, and as `solvek batch` prints it.
void expectCell(float grid, std::optional<float> batch, const std::string& printed,
                const std::string& what) {
  // Where batch has no value, the grid must hold the fill value and batch must print an empty
  // field; a zero or NaN in the grid would fail.
  if (!batch) {
    EXPECT_EQ(grid, kEtoFill) << what << " is " << grid << " where batch has none";
    EXPECT_EQ(printed, "") << what;
    return;
  }
  // Equality is exact, with no tolerance. The printed text alone could hide a difference beyond
  // its last digit, while the in-process value alone would not show what the command itself
  // prints, so both are compared.
  EXPECT_EQ(grid, *batch) << what;
  EXPECT_EQ(numberField(grid), printed) << what;
}

TEST(GridCommand, EveryCellEqualsBatchOnTheSameValues) {
  for (const UnitPath& path :
       {metricPath(), convertedPath(), cloudPath(), dewPointPath(), gapsPath()}) {
    SCOPED_TRACE(path.title);
    TempDirectory directory;
    const GridFile file = gridOf(path);
    // One path from a classic file, stored whole: blocks then hold all days, not one.
    writeGrid(directory, "in.nc", file, std::string(path.title).starts_with("converted"));
    // The table is built from the path and the file together: values come from the columns,
    // latitudes from the grid.
    directory.write("table.csv", batchTable(path, file));
    ASSERT_EQ(
        shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --output out.nc in.nc 2>err"),
        0)
        << directory.read("err");
    shellIn(directory, "'" SOLVEK_BINARY "' batch --units metric table.csv >batch.csv");
    const auto rows = csvRows(directory.read("batch.csv"));
    // Refused rows are printed as well, with another status, so the count stays at 18 even on the
    // path with six of them. Row i can therefore be compared with element i of each output
    // variable.
    ASSERT_EQ(rows.size(), kDays * kCells);
    const std::vector<BatchEto> computed = batchRows(batchTable(path, file));
    ASSERT_EQ(computed.size(), kDays * kCells);
    const std::string out = directory.path() + "/out.nc";
    const std::vector<float> fao56 = readFloats(out, "eto_fao56");
    const std::vector<float> penman = readFloats(out, "eto_penman");
    const std::vector<float> hargreaves = readFloats(out, "eto_hargreaves");
    const std::vector<signed char> radiation = readBytes(out, "radiation_source");
    // The byte in radiation_source is an index into this list, so the order must follow the
    // variable's flag_meanings: 0 measured, 1 sunshine, 2 cloud.
    const char* const words[] = {"measured", "sunshine", "cloud"};
    std::size_t invalid = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string at = "cell-day " + std::to_string(i);
      expectCell(fao56[i], computed[i].fao56, rows[i].at("eto_fao56"), at + " eto_fao56");
      expectCell(penman[i], computed[i].penman, rows[i].at("eto_penman"), at + " eto_penman");
      expectCell(hargreaves[i], computed[i].hargreaves, rows[i].at("eto_hargreaves"),
                 at + " eto_hargreaves");
      if (rows[i].at("status") == "ok") {
        EXPECT_EQ(words[radiation[i]], rows[i].at("radiation")) << at;
        if (path.notComputed == 0) {
          EXPECT_EQ(rows[i].at("radiation"), path.radiation) << at;
        }
      } else {
        ++invalid;
        // The byte tells what the full equations used, so it is -1 wherever batch's status is not
        // ok. Cell-day 5 of gapsPath has measured radiation but no wind, and still expects -1.
        EXPECT_EQ(radiation[i], -1) << at;
      }
    }
    EXPECT_EQ(invalid, path.notComputed);
  }
}

// FAO-56's Example 18: Uccle, 6 July, 50°48' N, 100 m; n = 9.25 h; wind 10 km/h at 10 m.
TEST(GridCommand, ExampleEighteenOnOneCellGivesItsEto) {
  TempDirectory directory;
  GridFile file;
  file.days = 1;
  // 48 minutes are 48/60 of a degree, hence 50.8.
  file.latitudes = {50.8};
  file.longitudes = {4.35};
  // With one day the time value is 0, so the date is 6 July itself. In 2023, which has no leap
  // day, that is day 187 of the year, as in the example.
  file.timeUnits = "days since 2023-07-06";
  // The wind's height comes from the file: the wind variable names this scalar in its coordinates
  // attribute, and the command below passes no --wind-height.
  file.extraVariables =
      "  float height ;\n    height:standard_name = \"height\" ;\n    height:units = \"m\" ;\n";
  file.extraData = "  height = 10 ;\n";
  file.variables = {
      {"tmax", cf("air_temperature", "time: maximum", "degC"), {21.5}},
      {"tmin", cf("air_temperature", "time: minimum", "degC"), {12.3}},
      {"rmax", cf("relative_humidity", "time: maximum", "%"), {84}},
      {"rmin", cf("relative_humidity", "time: minimum", "%"), {63}},
      {"wind",
       {"standard_name = \"wind_speed\"", "units = \"km h-1\"", "coordinates = \"height\""},
       {10}},
      {"sund", cf("duration_of_sunshine", "", "h"), {9.25}},
      {"orog", cf("surface_altitude", "", "m"), {100}, "lat, lon"},
  };
  writeGrid(directory, "uccle.nc", file);
  ASSERT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid --output eto.nc uccle.nc"), 0);
  const std::vector<float> eto = readFloats(directory.path() + "/eto.nc", "eto_fao56");
  ASSERT_EQ(eto.size(), 1U);
  // The example's answer is given to one decimal, so anything that rounds to 3.9 is accepted, from
  // 3.85 to 3.95.
  EXPECT_NEAR(eto[0], 3.9, 0.05);
}

// Variables found by common names and by --variable give what the CF attributes give.
TEST(GridCommand, FindsVariablesByCommonNamesAndByOption) {
  const UnitPath path = metricPath();
  // Names are assigned by position, in the column order of metricPath. Without its attributes a
  // variable keeps only units, which leaves its name or an option as the sole clue to what it
  // holds.
  const auto renamed = [&](std::vector<std::string> names, bool keepAttributes) {
    GridFile file = gridOf(path);
    for (std::size_t i = 0; i < file.variables.size(); ++i) {
      file.variables[i].name = names[i];
      if (!keepAttributes) {
        std::erase_if(file.variables[i].attributes,
                      [](const std::string& a) { return !a.starts_with("units"); });
      }
    }
    return file;
  };
  struct Case {
    const char* title;
    GridFile file;
    std::string options;
  };
  // The CF case comes first because its result is the reference for the others. The names of the
  // last case say nothing, so each of its variables is assigned by an option.
  const std::vector<Case> cases{
      {"CF attributes", gridOf(path), ""},
      {"gridMET names",
       renamed({"tmmx", "tmmn", "rmax", "rmin", "vs", "srad", "clt", "elevation"}, false), ""},
      {"CMIP names",
       renamed({"tasmax", "tasmin", "hursmax", "hursmin", "sfcWind", "rsds", "clt", "orog"}, false),
       ""},
      {"--variable", renamed({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, false),
       " --variable tmax=a1 --variable tmin=a2 --variable rhmax=a3 --variable rhmin=a4"
       " --variable wind=a5 --variable rs=a6 --variable cloud=a7 --elevation a8"},
  };
  std::vector<float> first;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDirectory directory;
    writeGrid(directory, "in.nc", c.file);
    ASSERT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --output out.nc" +
                                     c.options + " in.nc 2>err"),
              0)
        << directory.read("err");
    const std::vector<float> eto = readFloats(directory.path() + "/out.nc", "eto_fao56");
    // The first case sets the reference and is then compared with itself; the later cases must
    // match it to the float.
    if (first.empty()) first = eto;
    EXPECT_EQ(eto, first);
  }
}

// Several files, one variable each, with an elevation file beside them; a calendar without
// leap days and hours since a noon; singleton dimensions of height and member.
TEST(GridCommand, ReadsFilesOfOneVariableWithTheirOwnTimeAxes) {
  const UnitPath path = metricPath();
  TempDirectory directory;
  const GridFile whole = gridOf(path);
  writeGrid(directory, "whole.nc", whole);
  // The single file with all variables gives the reference; the split files hold the same numbers
  // and must reproduce it exactly.
  ASSERT_EQ(
      shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --output whole-eto.nc whole.nc"),
      0);
  std::string inputs;
  for (const GridVariable& variable : whole.variables) {
    // Copying the whole file keeps its grid and time axis, so each part agrees with the others
    // except where it is changed below.
    GridFile one = whole;
    one.variables = {variable};
    if (variable.name == "tmax") {
      // Counting from noon on 30 June, 12, 36 and 60 hours are midnight at the start of 1, 2 and 3
      // July, the same days as the other files. No 29 February lies between, so the noleap
      // calendar does not shift them.
      one.timeUnits = "hours since 2024-06-30 12:00:00";
      one.calendar = "noleap";
      one.times = {12, 36, 60};
    }
    if (variable.name == "wind") {
      one.extraDimensions = "  member = 1 ;\n";
      // A dimension of length 1 adds no values and leaves their order alone, so the 18 numbers
      // need no change.
      one.variables[0].dimensions = "time, member, lat, lon";
    }
    // The elevation goes to a classic file and is named by --elevation, so it is kept out of the
    // list of inputs.
    if (variable.name == "elevation") {
      writeGrid(directory, "elevation.nc", one, true);
      continue;
    }
    writeGrid(directory, variable.name + ".nc", one);
    inputs += " " + variable.name + ".nc";
  }
  ASSERT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --elevation elevation.nc"
                               " --output eto.nc" +
                                   inputs + " 2>err"),
            0)
      << directory.read("err");
  EXPECT_EQ(readFloats(directory.path() + "/eto.nc", "eto_fao56"),
            readFloats(directory.path() + "/whole-eto.nc", "eto_fao56"));
}

// A curvilinear grid: latitude a 2-D coordinate on dimensions y and x, copied to the output
// and named in its variables' coordinates.
TEST(GridCommand, TakesTheLatitudeOfEachCellFromA2DCoordinate) {
  TempDirectory directory;
  GridFile regular = gridOf(metricPath());
  GridFile curvilinear = regular;
  // The flag changes only how cdlOf writes the coordinates and dimension names. The values are
  // those of the regular grid, so both runs must give equal results.
  curvilinear.curvilinear = true;
  writeGrid(directory, "regular.nc", regular);
  writeGrid(directory, "curvilinear.nc", curvilinear);
  ASSERT_EQ(
      shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --output one.nc regular.nc"), 0);
  ASSERT_EQ(shellIn(directory, "'" SOLVEK_BINARY
                               "' grid --wind-height 2 --output two.nc curvilinear.nc 2>err"),
            0)
      << directory.read("err");
  EXPECT_EQ(readFloats(directory.path() + "/two.nc", "eto_fao56"),
            readFloats(directory.path() + "/one.nc", "eto_fao56"));
  ASSERT_EQ(shellIn(directory, "ncdump -h two.nc >header"), 0);
  const std::string header = directory.read("header");
  EXPECT_NE(header.find("float eto_fao56(time, y, x) ;"), std::string::npos) << header;
  EXPECT_NE(header.find("float lat(y, x) ;"), std::string::npos) << header;
  EXPECT_NE(header.find("eto_fao56:coordinates = \"lat lon\" ;"), std::string::npos) << header;
}

// What stops a run: each names what is wrong, and no output appears; one already there stays.
TEST(GridCommand, StopsNamingWhatIsWrongAndWritesNothing) {
  const GridFile good = gridOf(metricPath());
  const auto without = [&](const std::string& name) {
    GridFile file = good;
    std::erase_if(file.variables, [&](const GridVariable& v) { return v.name == name; });
    return file;
  };
  // The whole attribute list is replaced, so a case must repeat what it wants to keep, as the
  // unknown unit does with its standard_name and cell_methods.
  const auto changed = [&](const std::string& name, const std::vector<std::string>& attributes) {
    GridFile file = good;
    for (GridVariable& v : file.variables)
      if (v.name == name) v.attributes = attributes;
    return file;
  };
  // The three replacements share a standard_name and have no cell_methods, so nothing tells which
  // is the maximum. The message has to list them all.
  GridFile threeTemperatures = without("tmax");
  for (const char* name : {"t_a", "t_b", "t_c"}) {
    threeTemperatures.variables.push_back(
        {name, {"standard_name = \"air_temperature\"", "units = \"K\""}, good.variables[0].values});
  }
  GridFile otherGrid = good;
  otherGrid.latitudes = {38.5, 38.25, 38.0};
  otherGrid.variables = {good.variables[6]};
  // Three latitudes by three longitudes make 9 cells, so the 18 values grow to 27 with 10.0 in the
  // new places; otherwise the list would not fill the three days.
  otherGrid.variables[0].values.resize(kDays * 9, 10.0);
  GridFile otherDays = good;
  otherDays.variables = {good.variables[6]};
  // This file covers 2 to 4 July against 1 to 3 July in the first. Two days in common are not
  // enough.
  otherDays.timeUnits = "days since 2024-07-02";
  struct Case {
    const char* title;
    GridFile file;
    std::optional<GridFile> second;
    std::string message;  // what the message must hold
  };
  // The two cases with a second file drop clt from the first, so that the variable is not found
  // twice and the mismatch of grid or days is what gets reported.
  const std::vector<Case> cases{
      {"a missing variable",
       without("tmin"),
       {},
       "(tmin) in in.nc; name its variable with --variable tmin=NAME"},
      {"an unknown unit",
       changed("tmax", cf("air_temperature", "time: maximum", "furlongs")),
       {},
       "variable tmax (in.nc) (tmax): unit \"furlongs\" is not one SOLVEK converts"},
      {"a unit of another quantity",
       changed("wind", cf("wind_speed", "", "K")),
       {},
       "variable wind (in.nc) (wind): unit \"K\""},
      {"no units",
       changed("rmin",
               {"standard_name = \"relative_humidity\"", "cell_methods = \"time: minimum\""}),
       {},
       "has no units attribute; give its unit with --unit rhmin=UNIT"},
      {"a name its cell_methods deny",
       [&] {
         // The attributes call it a daily mean while the new name stands for a maximum, and the
         // run must stop instead of preferring one of them.
         GridFile file = changed("tmax", cf("air_temperature", "time: mean", "degC"));
         file.variables[0].name = "tasmax";
         return file;
       }(),
       {},
       "tasmax (in.nc): its name says tmax"},
      {"three air temperatures", threeTemperatures, {}, "t_a (in.nc) t_b (in.nc) t_c (in.nc)"},
      {"another grid", without("clt"), otherGrid, "the files are on different grids"},
      {"other days", without("clt"), otherDays, "the files cover different days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDirectory directory;
    writeGrid(directory, "in.nc", c.file);
    std::string inputs = " in.nc";
    if (c.second) {
      writeGrid(directory, "more.nc", *c.second);
      inputs += " more.nc";
    }
    // The earlier output is plain text, so the comparison after the run shows any write to it,
    // even one that fails midway.
    directory.write("out.nc", "the previous run's\n");
    EXPECT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --output out.nc" +
                                     inputs + " 2>err"),
              1);
    EXPECT_NE(directory.read("err").find(c.message), std::string::npos) << directory.read("err");
    EXPECT_EQ(directory.read("out.nc"), "the previous run's\n");
    // The pipeline's status is that of grep, which is nonzero when no name matches, so this passes
    // when no partial file is left behind.
    EXPECT_NE(shellIn(directory, "ls | grep -q solvek-part"), 0);
  }
  TempDirectory directory;
  directory.write("table.nc", "date,tmax\n2024-07-01,30\n");
  // Without --output the result would go to eto.nc, which the last check of this test expects to
  // be absent.
  EXPECT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid table.nc 2>err"), 1);
  // The whole of the error output is compared here, not a part of it, so an extra line would fail
  // too.
  EXPECT_EQ(directory.read("err"), "solvek: table.nc: not a NetCDF file\n");
  EXPECT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid absent.nc 2>err"), 1);
  EXPECT_EQ(directory.read("err"), "solvek: absent.nc: No such file or directory\n");
  EXPECT_NE(shellIn(directory, "test -e eto.nc"), 0);
}

// A second reader sees the attributes, the compression and the chunks: a chunk holds the days
// of a block, which are all the days where the input is read in parts, and the days of an
// input chunk where those are compressed and decoded whole.
TEST(GridCommand, OutputReadByNcdumpWithItsAttributes) {
  struct Case {
    const char* input;
    bool deflatedInput;
    const char* chunks;
  };
  for (const Case& c :
       {Case{"plain", false, "eto_fao56:_ChunkSizes = 3, 2, 3 ;"},
        Case{"deflated a day a chunk", true, "eto_fao56:_ChunkSizes = 1, 2, 3 ;"}}) {
    SCOPED_TRACE(c.input);
    TempDirectory directory;
    GridFile file = gridOf(metricPath());
    if (c.deflatedInput) {
      for (GridVariable& variable : file.variables) {
        // Three chunk sizes fit only the variables on three dimensions, so the elevation stays
        // uncompressed.
        if (variable.dimensions != "time, lat, lon") continue;
        variable.attributes.emplace_back("_ChunkSizes = 1, 2, 3");
        variable.attributes.emplace_back("_DeflateLevel = 1");
      }
    }
    writeGrid(directory, "in.nc", file);
    // No --output is given, so the file is the default eto.nc. The arguments reappear word for
    // word in the history attribute expected below, and changing them means changing that text.
    ASSERT_EQ(shellIn(directory, "'" SOLVEK_BINARY "' grid --wind-height 2 --deflate 4 in.nc"), 0);
    // The s option makes ncdump show storage details as attributes, among them _ChunkSizes,
    // _DeflateLevel, _Shuffle and _Format, which the plain header leaves out.
    ASSERT_EQ(shellIn(directory, "ncdump -hs eto.nc >header"), 0);
    const std::string header = directory.read("header");
    for (const char* expected :
         {"float eto_fao56(time, lat, lon) ;", "eto_fao56:units = \"mm day-1\" ;",
          "eto_fao56:_FillValue = 9.96921e+36f ;", "float eto_penman(time, lat, lon) ;",
          "float eto_hargreaves(time, lat, lon) ;", "byte radiation_source(time, lat, lon) ;",
          "radiation_source:flag_meanings = \"measured sunshine cloud\" ;",
          "eto_fao56:_DeflateLevel = 4 ;", "eto_fao56:_Shuffle = \"true\" ;", c.chunks,
          "time:units = \"days since 2024-07-01\" ;", "lat:standard_name = \"latitude\" ;",
          ":Conventions = \"CF-1.8\" ;",
          ":history = \"solvek 1.00: solvek grid --wind-height 2 --deflate 4 in.nc\" ;",
          ":_Format = \"netCDF-4\" ;"}) {
      EXPECT_NE(header.find(expected), std::string::npos) << expected << "\n" << header;
    }
    // The header can be read without touching a chunk. Dumping the variable makes ncdump
    // decompress the data, so its zero status shows that the compressed values can be read.
    ASSERT_EQ(shellIn(directory, "ncdump -v eto_fao56 eto.nc >data"), 0);
    EXPECT_NE(directory.read("data").find("eto_fao56 =\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace solvek::testing

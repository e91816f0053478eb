/*
 * Turns netCDF files into a checked reading plan, then reads blocks of values by it. The
 * constructor opens the files, has their variables recognised, chooses the humidity, wind and sky
 * inputs, and gives each chosen input a reading: its axes, packing, missing values and unit. The
 * first of them, the maximum temperature, is the reference whose grid and days the others must
 * match; a failed check throws GridProblem. For a block, readPacked comes first, then
 * finishReading, which fills in what readPacked only noted, then unpack. Readings point into files
 * the plan owns, so they are usable only while the plan lives.
 */
#include "grid/grid_plan.hpp"

#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "core/ascii.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "grid/grid_problem.hpp"

namespace solvek {

namespace {

// Only the text is lowered, so the words must be given in lower case. The whole text has to match
// one of them, not a part of it.
bool among(const std::string& text, std::initializer_list<std::string_view> words) {
  const std::string lower = lowerAscii(text);
  return std::find(words.begin(), words.end(), lower) != words.end();
}

// A coordinate variable in netCDF's sense has its dimension's name and lies along that dimension
// alone. A scalar or 2-D variable that happens to share the name gives null, as does a dimension
// with no such variable, so callers have to test the pointer.
const NcVariable* coordinateOf(const NetcdfInput& file, const std::string& dimension) {
  const NcVariable* variable = file.variable(dimension);
  if (variable == nullptr || variable->dimensions.size() != 1 ||
      variable->dimensions[0].name != dimension) {
    return nullptr;
  }
  return variable;
}

// One sign is enough. The coordinate's attributes are asked first, and the dimension's name
// decides when there is no coordinate variable or its attributes do not tell.
bool isTime(const NetcdfInput& file, const NcDimension& dimension) {
  if (const NcVariable* coordinate = coordinateOf(file, dimension.name)) {
    // CF writes time units as "days since 2000-01-01"; looking for the word with its spaces finds
    // any step, be it hours or days.
    if (lowerAscii(coordinate->text("units")).find(" since ") != std::string::npos) return true;
    if (coordinate->text("standard_name") == "time" || among(coordinate->text("axis"), {"t"}))
      return true;
  }
  return among(dimension.name, {"time", "t", "valid_time", "date", "day"});
}

// Tells a grid dimension by its coordinate's attributes, then by its name, then by its length.
// layoutOf asks this only after the time axis has been ruled out or already taken.
bool isGrid(const NetcdfInput& file, const NcDimension& dimension) {
  if (const NcVariable* coordinate = coordinateOf(file, dimension.name)) {
    if (among(coordinate->text("standard_name"),
              {"latitude", "longitude", "projection_x_coordinate", "projection_y_coordinate",
               "grid_latitude", "grid_longitude"}) ||
        among(coordinate->text("axis"), {"x", "y"}) ||
        among(coordinate->text("units"), {"degrees_north", "degrees_east", "degree_north",
                                          "degree_east", "degrees_n", "degrees_e"})) {
      return true;
    }
  }
  // A dimension known by name counts even at length 1, so a region one cell wide keeps both of its
  // grid axes.
  if (among(dimension.name,
            {"lat", "lon", "latitude", "longitude", "x", "y", "rlat", "rlon", "south_north",
             "west_east", "cell", "cells", "ncells", "point", "points", "station", "site"})) {
    return true;
  }
  // An unfamiliar dimension counts as grid when it is longer than one. An ensemble of 10 members
  // beside time, lat and lon therefore makes a third grid axis, and layoutOf refuses the variable
  // for having more than two.
  return dimension.length > 1;
}

// For messages, in the file's order, such as "time 365 x lat 40 x lon 60".
std::string shapeText(const NcVariable& variable) {
  std::string text;
  for (const NcDimension& dimension : variable.dimensions) {
    text += (text.empty() ? "" : " x ") + dimension.name + " " + std::to_string(dimension.length);
  }
  return text.empty() ? "no dimensions" : text;
}

// Where the variable's time and grid axes are; singleton dimensions besides (an ensemble member,
// a height) are dropped.
VariableReading layoutOf(const FoundVariable& found, bool timed) {
  VariableReading reading;
  reading.found = found;
  const NcVariable& variable = *found.variable;
  // Dimensions time 365, height 1, lat 40, lon 60 give timeAxis 0 and gridAxes {2, 3}; height is
  // neither time nor grid and, having length 1, leaves no trace in the reading.
  for (std::size_t i = 0; i < variable.dimensions.size(); ++i) {
    const NcDimension& dimension = variable.dimensions[i];
    const int position = static_cast<int>(i);
    // The first time-like dimension takes the role; a later one goes on to the grid test.
    if (isTime(*found.file, dimension) && reading.timeAxis < 0) {
      reading.timeAxis = position;
    } else if (isGrid(*found.file, dimension)) {
      reading.gridAxes.push_back(position);
    } else if (dimension.length != 1) {
      throw GridProblem{"variable " + variableText(found) + " has a dimension " + dimension.name +
                        " of " + std::to_string(dimension.length) +
                        " besides its time and grid; give SOLVEK one of them at a time"};
    }
  }
  if (timed && reading.timeAxis < 0) {
    throw GridProblem{"variable " + variableText(found) + " has no time dimension (" +
                      shapeText(variable) + ")"};
  }
  // gridAxes was filled in rising order, so its front is the earliest grid axis and comparing that
  // one with the time axis is enough. Blocks are read day first, in the variable's own order, so a
  // grid axis ahead of time would put values in the wrong cells.
  if (timed && !reading.gridAxes.empty() && reading.gridAxes.front() < reading.timeAxis) {
    throw GridProblem{"variable " + variableText(found) +
                      " has its time dimension after its grid (" + shapeText(variable) +
                      "); SOLVEK reads time first"};
  }
  // One dimension suits a list of stations or cells, two a latitude by longitude or projected
  // grid.
  if (reading.gridAxes.empty() || reading.gridAxes.size() > 2) {
    throw GridProblem{"variable " + variableText(found) + " is on no grid SOLVEK reads (" +
                      shapeText(variable) + "): one or two grid dimensions"};
  }
  // Only elevation comes here untimed. It may carry a time dimension of one, which readPacked
  // reads at index 0; with more days it would be open which of them to use.
  if (!timed && reading.timeAxis >= 0 &&
      variable.dimensions[static_cast<std::size_t>(reading.timeAxis)].length != 1) {
    throw GridProblem{"variable " + variableText(found) +
                      " changes with time; one field is wanted"};
  }
  return reading;
}

// Fills in how stored numbers become values. Fills and valid bounds are kept as stored numbers,
// because unpacked() tests them before it applies scale and offset: with scale 0.1 and offset
// 273.15 a stored 250 becomes 298.15, while a stored fill of -32767 becomes NaN and is never
// scaled.
void takePacking(VariableReading& reading) {
  const NcVariable& variable = *reading.found.variable;
  reading.scale = variable.number("scale_factor").value_or(1.0);
  reading.offset = variable.number("add_offset").value_or(0.0);
  if (const NcAttribute* fill = variable.attribute("_FillValue"); fill && !fill->numbers.empty()) {
    reading.missing.push_back(fill->numbers.front());
  } else {
    // Without one, the library's default fill marks cells never written.
    switch (variable.type) {
      // Types not listed here, bytes among them, get no default fill, so each of their stored
      // values counts unless an attribute says otherwise.
      case NC_SHORT:
        reading.missing.push_back(NC_FILL_SHORT);
        break;
      case NC_INT:
        reading.missing.push_back(NC_FILL_INT);
        break;
      case NC_FLOAT:
        reading.missing.push_back(static_cast<double>(NC_FILL_FLOAT));
        break;
      case NC_DOUBLE:
        reading.missing.push_back(NC_FILL_DOUBLE);
        break;
      default:
        break;
    }
  }
  // This attribute may hold several numbers and may stand beside _FillValue, so its numbers are
  // added to the list and replace nothing.
  if (const NcAttribute* missing = variable.attribute("missing_value")) {
    reading.missing.insert(reading.missing.end(), missing->numbers.begin(), missing->numbers.end());
  }
  // A range without exactly two numbers is passed over, which leaves the bounds unset.
  if (const NcAttribute* range = variable.attribute("valid_range");
      range && range->numbers.size() == 2) {
    reading.validLow = range->numbers[0];
    reading.validHigh = range->numbers[1];
  }
  // Read after valid_range, so where a variable has both, the single bound replaces that end of
  // the range.
  if (auto low = variable.number("valid_min")) reading.validLow = low;
  if (auto high = variable.number("valid_max")) reading.validHigh = high;
}

// Settles the unit the values are converted from. A unit given for the input wins over the file's
// own attribute, which lets a run go on when the attribute is absent or not understood.
void takeUnit(VariableReading& reading, GridInput input, ForecastField field,
              const std::map<GridInput, std::string>& given) {
  const std::string name(gridInputName(input));
  const auto option = given.find(input);
  const std::string text =
      option != given.end() ? option->second : reading.found.variable->text("units");
  const std::string subject = "variable " + variableText(reading.found) + " (" + name + ")";
  if (text.empty() && option == given.end()) {
    throw GridProblem{subject + " has no units attribute; give its unit with --unit " + name +
                      "=UNIT"};
  }
  const std::optional<CfUnit> unit = cfUnitNamed(text);
  // The optional is dereferenced unchecked, so the field passed in must be one with a metric unit.
  const Unit wanted = *deliveredUnit(field, UnitSystem::Metric);
  // Only the quantity has to agree, not the unit itself: a temperature on another scale passes, a
  // length offered as a temperature does not.
  if (!unit || quantityOf(unit->unit) != quantityOf(wanted)) {
    throw GridProblem{subject + ": unit \"" + text + "\" is not one SOLVEK converts into " +
                      std::string(unitSymbol(wanted)) + "; give the unit with --unit " + name +
                      "=UNIT"};
  }
  reading.unit = *unit;
}

// Both wind components fall to the default and become Wind, which the constructor relies on when
// it looks for the input whose height it needs. An input added to the enum without a case here
// would be filed as wind too.
ForecastField fieldOf(GridInput input) {
  switch (input) {
    case GridInput::TMax:
      return ForecastField::TMax;
    case GridInput::TMin:
      return ForecastField::TMin;
    case GridInput::RHMax:
      return ForecastField::RHMax;
    case GridInput::RHMin:
      return ForecastField::RHMin;
    case GridInput::RHMean:
      return ForecastField::RHMean;
    case GridInput::Tdew:
      return ForecastField::Tdew;
    case GridInput::Cloud:
      return ForecastField::Cloud;
    case GridInput::Rs:
      return ForecastField::Rs;
    case GridInput::Sunshine:
      return ForecastField::Sunshine;
    case GridInput::Elevation:
      return ForecastField::Elevation;
    default:
      return ForecastField::Wind;
  }
}

// Needs a reading with a time axis, so the constructor does not call it for elevation. The dates
// are what gets compared between files, so files counting from different days, or in other steps,
// still agree when their dates do.
std::vector<CfDate> datesOf(const VariableReading& reading) {
  const NcVariable& variable = *reading.found.variable;
  const std::string& name = variable.dimensions[static_cast<std::size_t>(reading.timeAxis)].name;
  const NcVariable* time = coordinateOf(*reading.found.file, name);
  if (time == nullptr) {
    throw GridProblem{reading.found.file->path() + ": time dimension " + name +
                      " has no coordinate variable to give its dates"};
  }
  std::vector<CfDate> dates;
  // Problems raised inside know neither file nor dimension, so they are caught and thrown again
  // with both in front, as in "a.nc: time: a time value is not a number".
  try {
    const CfTimeAxis axis(time->text("units"), time->text("calendar"));
    for (const double value : reading.found.file->readWhole(*time)) {
      if (!std::isfinite(value)) throw GridProblem{"a time value is not a number"};
      dates.push_back(axis.dateOf(value));
    }
  } catch (const GridProblem& problem) {
    throw GridProblem{reading.found.file->path() + ": " + name + ": " + problem.message};
  }
  return dates;
}

// Shows the two ends and the count, so that two axes with the same ends but a gap in one still
// read differently.
std::string spanText(const std::vector<CfDate>& dates) {
  if (dates.empty()) return "no days";
  return dateText(dates.front()) + " to " + dateText(dates.back()) + " (" +
         std::to_string(dates.size()) + " days)";
}

// Like shapeText but for the grid axes alone. Each axis indexes the dimensions directly, so it
// takes readings from layoutOf, not those from onGridOf, which may hold -1.
std::string gridText(const VariableReading& reading) {
  std::string text;
  for (const int axis : reading.gridAxes) {
    const NcDimension& dimension =
        reading.found.variable->dimensions[static_cast<std::size_t>(axis)];
    text += (text.empty() ? "" : " x ") + dimension.name + " " + std::to_string(dimension.length);
  }
  return text;
}

// Two files' coordinate values along a grid dimension, where both have them, agree.
std::optional<std::string> coordinatesDiffer(const VariableReading& one,
                                             const VariableReading& other) {
  // The axes are paired by position, so both readings must have equally many; checkSameGrid makes
  // sure of that before calling.
  for (std::size_t k = 0; k < one.gridAxes.size(); ++k) {
    const auto& a = one.found.variable->dimensions[static_cast<std::size_t>(one.gridAxes[k])];
    const auto& b = other.found.variable->dimensions[static_cast<std::size_t>(other.gridAxes[k])];
    const NcVariable* first = coordinateOf(*one.found.file, a.name);
    const NcVariable* second = coordinateOf(*other.found.file, b.name);
    // With no coordinate on one side there is nothing to compare, and equal lengths have to do.
    if (first == nullptr || second == nullptr) continue;
    const std::vector<double> x = one.found.file->readWhole(*first);
    const std::vector<double> y = other.found.file->readWhole(*second);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
      // The tolerance is relative with a floor: at 45.5 it is 0.0000455, at 0.25 it is 0.000001.
      // That lets one file's floats match another's doubles, a float near 45 being off by about
      // 0.000002 at most, while a shifted or reversed axis is still told apart.
      if (std::abs(x[i] - y[i]) > 1e-6 * std::max(1.0, std::abs(x[i]))) {
        return a.name + "[" + std::to_string(i) + "] is " + std::to_string(x[i]) + " against " +
               b.name + "[" + std::to_string(i) + "] " + std::to_string(y[i]);
      }
    }
  }
  return std::nullopt;
}

// Lengths are compared first as they cost no reading, then the coordinate values. Names play no
// part, so lat in one file may be latitude in another.
void checkSameGrid(const VariableReading& reference, const VariableReading& other) {
  bool same = reference.gridAxes.size() == other.gridAxes.size();
  // Testing `same` in the condition skips the loop when the numbers of axes differ, which keeps
  // the index into the other's axes in range.
  for (std::size_t k = 0; same && k < reference.gridAxes.size(); ++k) {
    same = reference.found.variable->dimensions[static_cast<std::size_t>(reference.gridAxes[k])]
               .length ==
           other.found.variable->dimensions[static_cast<std::size_t>(other.gridAxes[k])].length;
  }
  if (!same) {
    throw GridProblem{"the files are on different grids: " + variableText(reference.found) +
                      " is " + gridText(reference) + ", " + variableText(other.found) + " is " +
                      gridText(other)};
  }
  if (auto differ = coordinatesDiffer(reference, other)) {
    throw GridProblem{"the files are on different grids: " + variableText(reference.found) +
                      " and " + variableText(other.found) + " have the same shape, but " + *differ};
  }
}

// Looks for true latitude, which ETo's radiation terms need. A rotated grid's own axis, with
// grid_latitude, plain degrees and the name rlat, does not pass.
bool looksLikeLatitude(const NcVariable& variable) {
  return variable.text("standard_name") == "latitude" ||
         among(variable.text("units"),
               {"degrees_north", "degree_north", "degrees_n", "degree_n", "degreesn", "degreen"}) ||
         among(variable.name, {"lat", "latitude", "nav_lat", "xlat", "lat2d", "lats"});
}

// Serves only to name a 2-D longitude in the output; unlike latitude, a plan can do without one.
bool looksLikeLongitude(const NcVariable& variable) {
  return variable.text("standard_name") == "longitude" ||
         among(variable.text("units"),
               {"degrees_east", "degree_east", "degrees_e", "degree_e", "degreese", "degreee"}) ||
         among(variable.name, {"lon", "longitude", "nav_lon", "xlong", "lon2d", "lons"});
}

// A coordinate variable on some of the field's grid dimensions, as a reading over the grid.
std::optional<VariableReading> onGridOf(const VariableReading& field, const NcVariable& variable) {
  // The result has one entry per grid dimension of the field, -1 where the variable does not vary
  // along it. For a field on (time, lat, lon), lat(lat) gives {0, -1} and lon(lon) gives {-1, 0}.
  VariableReading reading;
  reading.found = FoundVariable{field.found.file, &variable};
  int last = -1;
  for (std::size_t i = 0; i < variable.dimensions.size(); ++i) {
    const NcDimension& dimension = variable.dimensions[i];
    bool placed = false;
    for (std::size_t k = 0; k < field.gridAxes.size(); ++k) {
      const auto& gridDimension =
          field.found.variable->dimensions[static_cast<std::size_t>(field.gridAxes[k])];
      if (gridDimension.name != dimension.name) continue;
      // Values are read in the variable's own order, which has to be the field's for cells to line
      // up. For a field on (y, x), a variable on (x, y) places k = 1 first, then meets k = 0 and
      // is refused.
      if (static_cast<int>(k) <= last) return std::nullopt;  // transposed
      while (reading.gridAxes.size() < k)
        reading.gridAxes.push_back(-1);
      reading.gridAxes.push_back(static_cast<int>(i));
      last = static_cast<int>(k);
      placed = true;
    }
    // A dimension outside the field's grid is harmless at length 1, as with a 2-D latitude that
    // carries a time of one; readPacked then takes index 0. A longer one would leave a choice.
    if (!placed && dimension.length != 1) return std::nullopt;
  }
  // No dimension is shared, as with a scalar, so the variable says nothing about the cells.
  if (last < 0) return std::nullopt;
  while (reading.gridAxes.size() < field.gridAxes.size())
    reading.gridAxes.push_back(-1);
  takePacking(reading);
  return reading;
}

// Looks for a scalar height, in the variable's `coordinates` first, then along its dimensions of
// length 1. The first candidate that passes every test below gives the result; one that fails is
// skipped without a complaint, since the caller may have a height from elsewhere.
std::optional<double> heightOf(const NetcdfInput& file, const NcVariable& variable) {
  std::vector<std::string> names;
  std::string coordinates = variable.text("coordinates");
  std::size_t at = 0;
  while (at < coordinates.size()) {
    // The min turns "not found" into the end of the text, so the last word is taken too; "height
    // lat" gives 0 to 6, then 7 to 10. Doubled spaces yield empty words, which the next line
    // drops.
    const std::size_t end = std::min(coordinates.find(' ', at), coordinates.size());
    if (end > at) names.push_back(coordinates.substr(at, end - at));
    at = end + 1;
  }
  for (const NcDimension& dimension : variable.dimensions) {
    if (dimension.length == 1) names.push_back(dimension.name);
  }
  for (const std::string& name : names) {
    const NcVariable* height = file.variable(name);
    if (height == nullptr) continue;
    if (height->text("standard_name") != "height" &&
        !among(height->name, {"height", "heightaboveground", "z", "level_height"}))
      continue;
    const std::vector<double> values = file.readWhole(*height);
    // Several levels would not tell which one the wind belongs to.
    if (values.size() != 1) continue;
    const std::optional<CfUnit> unit = cfUnitNamed(height->text("units"));
    if (!unit || quantityOf(unit->unit) != Quantity::Length) continue;
    return convertCfValue(values.front(), *unit, Unit::Metres);
  }
  return std::nullopt;
}

// Returns the text instead of throwing, so that callers can add their own advice to it. Candidates
// are listed where recognition found more than one and chose none.
std::string missingInput(GridInput input, const std::vector<std::string>& paths,
                         const std::map<GridInput, std::vector<FoundVariable>>& vague) {
  const std::string name(gridInputName(input));
  std::string files;
  for (const std::string& path : paths)
    files += (files.empty() ? "" : ", ") + path;
  std::string text = "no " + std::string(gridInputMeaning(input)) + " (" + name + ") in " + files;
  if (const auto candidates = vague.find(input); candidates != vague.end()) {
    text += "; these leave a choice:";
    for (const FoundVariable& found : candidates->second)
      text += " " + variableText(found);
  }
  return text + "; name its variable with --variable " + name + "=NAME";
}

}  // namespace

// The steps build on one another: inputs are chosen before they are laid out, and the reference's
// grid and days are set before the others are held against them. Any failure throws, so a plan
// that exists has passed all the checks.
GridPlan::GridPlan(const GridSources& sources, Disk* disk) {
  std::vector<const NetcdfInput*> weatherFiles;
  std::vector<std::string> paths;
  for (const std::string& path : sources.inputs) {
    // Each file is held by pointer, so its address stays the same when files_ grows and the
    // readings can keep pointing to it.
    files_.push_back(std::make_unique<NetcdfInput>(path));
    weatherFiles.push_back(files_.back().get());
    paths.push_back(path);
  }
  std::map<GridInput, std::string> chosen = sources.variables;
  std::map<GridInput, std::vector<FoundVariable>> vague;
  std::optional<FoundVariable> elevationFromFile;
  if (sources.elevationFile) {
    files_.push_back(std::make_unique<NetcdfInput>(*sources.elevationFile));
    std::map<GridInput, std::vector<FoundVariable>> ignored;
    std::map<GridInput, std::string> none;
    // With a separate elevation file, the name given for elevation means a variable in that file.
    // It is taken out of the copied choices so that the weather files are not searched for it.
    if (const auto name = chosen.find(GridInput::Elevation); name != chosen.end()) {
      none[GridInput::Elevation] = name->second;
      chosen.erase(name);
    }
    const RecognisedVariables there = recogniseVariables({files_.back().get()}, none, ignored);
    if (!there[static_cast<std::size_t>(GridInput::Elevation)]) {
      throw GridProblem{*sources.elevationFile +
                        ": no surface elevation variable (standard_name "
                        "surface_altitude, or named elevation, orog, altitude, hgt); name it with "
                        "--variable elevation=NAME"};
    }
    elevationFromFile = there[static_cast<std::size_t>(GridInput::Elevation)];
  }
  RecognisedVariables found = recogniseVariables(weatherFiles, chosen, vague);
  // The separate file wins over an elevation found among the weather files.
  if (elevationFromFile) found[static_cast<std::size_t>(GridInput::Elevation)] = elevationFromFile;
  const auto has = [&](GridInput input) {
    return found[static_cast<std::size_t>(input)].has_value();
  };
  const auto missing = [&](GridInput input) {
    return GridProblem{missingInput(input, paths, vague)};
  };

  // Maximum temperature goes first because the front of inputs_ becomes the reference. That both
  // temperatures are present is tested only further down, so missing humidity, wind, sky or
  // elevation is reported before them.
  std::vector<GridInput> wanted{GridInput::TMax, GridInput::TMin};
  // Throws only when there is no mean, no dew point and no full pair. With rhmax alone it is rhmin
  // that is reported; with rhmax and rhmean nothing is, and the mean is used.
  if (has(GridInput::RHMax) || has(GridInput::RHMin) ||
      (!has(GridInput::RHMean) && !has(GridInput::Tdew))) {
    if (!has(GridInput::RHMean) && !has(GridInput::Tdew)) {
      for (const GridInput input : {GridInput::RHMax, GridInput::RHMin}) {
        if (!has(input)) {
          GridProblem problem = missing(input);
          problem.message += " (or give rhmean, or tdew)";
          throw problem;
        }
      }
    }
  }
  // The pair is preferred, then the mean, then the dew point. The last branch can count on the dew
  // point, since the check above has thrown otherwise.
  if (has(GridInput::RHMax) && has(GridInput::RHMin)) {
    wanted.insert(wanted.end(), {GridInput::RHMax, GridInput::RHMin});
  } else if (has(GridInput::RHMean)) {
    wanted.push_back(GridInput::RHMean);
  } else {
    wanted.push_back(GridInput::Tdew);
  }
  // A speed is taken before components, and components count only as a pair, so one of them alone
  // names the other as missing.
  if (has(GridInput::Wind)) {
    wanted.push_back(GridInput::Wind);
  } else if (has(GridInput::WindEast) || has(GridInput::WindNorth)) {
    for (const GridInput input : {GridInput::WindEast, GridInput::WindNorth})
      if (!has(input)) throw missing(input);
    wanted.insert(wanted.end(), {GridInput::WindEast, GridInput::WindNorth});
  } else {
    throw missing(GridInput::Wind);
  }
  bool sky = false;
  // All the sky inputs found are planned, not just the first; one is enough to go on.
  for (const GridInput input : {GridInput::Rs, GridInput::Sunshine, GridInput::Cloud}) {
    if (has(input)) {
      wanted.push_back(input);
      sky = true;
    }
  }
  if (!sky) {
    throw GridProblem{
        "no solar radiation (rs), sunshine duration (sunshine) or cloud cover "
        "(cloud) in " +
        paths.front() + "; name one with --variable rs=NAME"};
  }
  if (!has(GridInput::Elevation)) {
    throw GridProblem{missingInput(GridInput::Elevation, paths, vague) +
                      ", or give a file of it with --elevation FILE.nc"};
  }
  for (const GridInput input : {GridInput::TMax, GridInput::TMin})
    if (!has(input)) throw missing(input);
  wanted.push_back(GridInput::Elevation);

  // Every wanted input has passed has() by now, which is what makes the dereference of its found
  // entry valid.
  for (const GridInput input : wanted) {
    PlannedInput planned{
        input, fieldOf(input),
        layoutOf(*found[static_cast<std::size_t>(input)], input != GridInput::Elevation)};
    takePacking(planned.reading);
    takeUnit(planned.reading, input,
             input == GridInput::WindEast || input == GridInput::WindNorth ? ForecastField::Wind
                                                                           : planned.field,
             sources.units);
    inputs_.push_back(std::move(planned));
  }

  // Refers to an element of inputs_, so nothing may be added to inputs_ from here on.
  const VariableReading& reference = inputs_.front().reading;
  reference_ = reference.found;
  for (const int axis : reference.gridAxes) {
    const NcDimension& dimension =
        reference.found.variable->dimensions[static_cast<std::size_t>(axis)];
    grid_.push_back(GridDimension{dimension.name, dimension.length});
  }
  dates_ = datesOf(reference);
  const std::string& timeName =
      reference.found.variable->dimensions[static_cast<std::size_t>(reference.timeAxis)].name;
  // Only the calendar is wanted; the units text is there because the axis needs one. The
  // coordinate pointer is used unchecked because datesOf, just above, has thrown if it was null.
  calendar_ = CfTimeAxis("days since 2000-01-01",
                         coordinateOf(*reference.found.file, timeName)->text("calendar"))
                  .calendar();
  const std::vector<std::size_t> chunks = reference.found.file->chunking(*reference.found.variable);
  // Kept between 1 and the number of days: with 365 days, chunks of 100 give 100 and chunks of
  // 1000 give 365. The inner max keeps the upper bound from falling below the lower one when there
  // are no days, which std::clamp does not allow.
  storedDays_ = chunks.empty()
                    ? dates_.size()
                    : std::clamp<std::size_t>(chunks[static_cast<std::size_t>(reference.timeAxis)],
                                              1, std::max<std::size_t>(1, dates_.size()));
  for (const PlannedInput& planned : inputs_) {
    checkSameGrid(reference, planned.reading);
    const FoundVariable& stored = planned.reading.found;
    // One filtered input is enough to set this for the whole plan.
    decodedWhole_ = decodedWhole_ || stored.file->filtered(*stored.variable);
    // Elevation has to match the grid but has no days to compare.
    if (planned.input == GridInput::Elevation) continue;
    const std::vector<CfDate> dates = datesOf(planned.reading);
    if (dates != dates_) {
      throw GridProblem{"the files cover different days: " + variableText(reference.found) + " " +
                        spanText(dates_) + ", " + variableText(planned.reading.found) + " " +
                        spanText(dates)};
    }
  }

  // Latitude: a coordinate on the grid of a file the fields come from.
  for (const PlannedInput& planned : inputs_) {
    // Files are searched in the order of the inputs, and the first latitude that fits the grid is
    // taken. Any input's file will do, as all were found to share the grid.
    for (const NcVariable& variable : planned.reading.found.file->variables()) {
      if (!looksLikeLatitude(variable)) continue;
      if (auto reading = onGridOf(planned.reading, variable)) {
        latitude_ = *reading;
        // Set outright instead of through takeUnit, so spellings such as degrees_north need no
        // conversion.
        latitude_.unit = CfUnit{Unit::Degrees};
        break;
      }
    }
    // The inner break leaves only the loop over variables; this one ends the search.
    if (latitude_.found.variable != nullptr) break;
  }
  if (latitude_.found.variable == nullptr) {
    throw GridProblem{variableText(reference.found) +
                      ": no latitude coordinate on its grid (standard_name latitude, or units "
                      "degrees_north)"};
  }
  // 2-D latitude and longitude are named in the output's `coordinates`.
  if (latitude_.found.file == reference.found.file &&
      latitude_.found.variable->dimensions.size() > 1) {
    // Limited to the reference's file, since that is where the output's coordinates are copied
    // from. If no 2-D longitude fits the grid, the latitude stands here alone.
    auxiliary_.push_back(latitude_.found.variable);
    for (const NcVariable& variable : reference.found.file->variables()) {
      if (looksLikeLongitude(variable) && variable.dimensions.size() > 1 &&
          onGridOf(reference, variable)) {
        auxiliary_.push_back(&variable);
        break;
      }
    }
  }

  // This finds an input in every case, because a wind input was required above and fieldOf gives
  // Wind for the speed and for both components. With components the eastward one comes first, and
  // its height stands for both.
  const auto windInput = std::find_if(inputs_.begin(), inputs_.end(), [](const PlannedInput& p) {
    return p.field == ForecastField::Wind;
  });
  const std::optional<double> named =
      heightOf(*windInput->reading.found.file, *windInput->reading.found.variable);
  // A height given for the run wins over the file's. None is assumed when both are absent, because
  // wind speed changes with height and a wrong one would shift every ETo unnoticed.
  if (sources.windHeightMetres) {
    windHeightMetres_ = *sources.windHeightMetres;
  } else if (named) {
    windHeightMetres_ = *named;
  } else {
    throw GridProblem{"variable " + variableText(windInput->reading.found) +
                      " names no height; give the wind's height in metres with --wind-height H "
                      "(10 for most forecast models and gridded data sets)"};
  }
  // Without a disk, `direct` stays empty and readPacked goes through netCDF. The latitude gets
  // none either way.
  if (disk != nullptr) {
    for (PlannedInput& planned : inputs_) {
      const FoundVariable& variable = planned.reading.found;
      planned.reading.direct = DirectVariable::of(*disk, *variable.file, *variable.variable);
    }
  }
}

// A grid of 40 by 60 gives 2400; a dimension of length 0 gives 0.
std::size_t GridPlan::cellCount() const {
  std::size_t cells = 1;
  for (const GridDimension& dimension : grid_)
    cells *= dimension.length;
  return cells;
}

void readPacked(const VariableReading& reading, std::size_t firstDay, std::size_t days,
                const std::vector<std::size_t>& start, const std::vector<std::size_t>& count,
                StoredValues& values) {
  const NcVariable& variable = *reading.found.variable;
  // Starting from index 0 and size 1 covers the dimensions that layoutOf dropped. For (time 365,
  // height 1, lat 40, lon 60), ten days from day 30 with start {8, 0} and count {8, 60} give from
  // {30, 0, 8, 0} and size {10, 1, 8, 60}, or 4800 values.
  std::vector<std::size_t> from(variable.dimensions.size(), 0);
  std::vector<std::size_t> size(variable.dimensions.size(), 1);
  if (reading.timeAxis >= 0) {
    // A field without time (elevation) may still have a time dimension of one.
    const auto axis = static_cast<std::size_t>(reading.timeAxis);
    const bool daily = variable.dimensions[axis].length > 1;
    from[axis] = daily ? firstDay : 0;
    size[axis] = daily ? days : 1;
  }
  for (std::size_t k = 0; k < reading.gridAxes.size(); ++k) {
    // The variable does not vary along this grid dimension, so a 1-D latitude yields one value per
    // row, not one per cell.
    if (reading.gridAxes[k] < 0) continue;
    from[static_cast<std::size_t>(reading.gridAxes[k])] = start[k];
    size[static_cast<std::size_t>(reading.gridAxes[k])] = count[k];
  }
  // Nothing is read yet: the hyperslab is noted in `values`, and a filled pendingSize is the sign
  // that finishReading still has work to do.
  if (reading.direct) {
    values.pendingFrom = std::move(from);
    values.pendingSize = std::move(size);
    return;
  }
  // A scalar has no dimensions but holds one value, so it is asked for with one index and one
  // count.
  if (from.empty()) {
    from.push_back(0);
    size.push_back(1);
  }
  reading.found.file->read(variable, from, size, values);
}

// May be called for any reading: where netCDF has already read the values, pendingSize is empty
// and nothing happens. The reading must be the one readPacked was given, as its `direct` is used
// unchecked.
void finishReading(const VariableReading& reading, StoredValues& values) {
  if (values.pendingSize.empty()) return;
  std::size_t total = 1;
  for (const std::size_t n : values.pendingSize)
    total *= n;
  // Values read directly arrive in the `single` array, and this flag marks it as the one in use.
  values.singles = true;
  values.single.resize(total);
  reading.direct->read(values.pendingFrom, values.pendingSize, values.single.data());
  // Cleared last, so a second call does not read again.
  values.pendingSize.clear();
}

// Needs finishReading to have run first, or values still pending would be absent from `stored`.
// The order is unchanged and the results are still in the file's unit; converting from
// reading.unit is left to the caller.
void unpack(const VariableReading& reading, const StoredValues& stored,
            std::vector<double>& values) {
  values.resize(stored.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = unpacked(reading, stored[i]);
}

}  // namespace solvek

/*
 * Writes computed blocks into a new netCDF-4 file laid out as the plan's reference field: the days
 * first, then the grid's dimensions, with the coordinates and their attributes copied from the
 * input. The constructor defines the whole file and fills the coordinates, `write` puts each block
 * at its place, and `finish` closes the file and renames it. Until then everything goes to a part
 * file beside the asked path, so whatever lies at that path stays as it was until the result is
 * whole. An output dropped without `finish` takes its part file with it.
 */
#include "grid/grid_output.hpp"

#include <netcdf.h>

#include <array>
#include <cstdio>
#include <utility>

#include "grid/grid_problem.hpp"
#include "grid/netcdf_library.hpp"

namespace solvek {

namespace {

// The length is passed apart from the characters, so no terminating zero is stored in the
// attribute.
void putText(int file, int variable, const char* name, const std::string& text,
             const std::string& subject) {
  checkNetcdf(netcdf().putAttText(file, variable, name, text.size(), text.c_str()), subject);
}

// A coordinate variable of the input defined again in the output, its attributes copied.
int copyDefinition(int file, const NetcdfInput& input, const NcVariable& variable,
                   const std::vector<int>& dimensions, const std::string& subject) {
  int id = -1;
  checkNetcdf(netcdf().defVar(file, variable.name.c_str(), variable.type,
                              static_cast<int>(dimensions.size()), dimensions.data(), &id),
              subject);
  // Copied while the file is still being defined: netCDF-4 refuses a _FillValue once the variable
  // has values.
  for (const NcAttribute& attribute : variable.attributes) {
    checkNetcdf(netcdf().copyAtt(input.ncid(), variable.id, attribute.name.c_str(), file, id),
                subject);
  }
  return id;
}

// Values travel as doubles whatever the variable's type, and netCDF converts them back on writing.
// Called only after `endDef`, when the variable's definition is settled.
void copyValues(int file, int id, const NetcdfInput& input, const NcVariable& variable,
                const std::string& subject) {
  const std::vector<double> values = input.readWhole(variable);
  if (values.empty()) return;
  checkNetcdf(netcdf().putVarDouble(file, id, values.data()), subject);
}

struct EtoVariable {
  const char* name;
  const char* longName;
};

// The order is that of `ids` in the constructor, which pairs each entry with its member by
// position: change both together.
constexpr std::array<EtoVariable, 3> kEtoVariables{{
    {"eto_fao56", "FAO-56 Penman-Monteith reference evapotranspiration (grass)"},
    {"eto_penman", "Penman reference evapotranspiration"},
    {"eto_hargreaves", "Hargreaves reference evapotranspiration"},
}};

}  // namespace

namespace {

// An output variable over the grid and days, in the form's chunks and compression, with its
// fill value. Uncompressed, each chunk goes to the file as its block is written, while the
// workers work on: kept in netCDF's cache, the last of them would wait for the close.
int defineOutput(int file, const char* name, nc_type type, const std::vector<int>& dimensions,
                 const GridOutputForm& form, bool shuffle, const void* fill,
                 const std::string& subject) {
  int id = -1;
  checkNetcdf(netcdf().defVar(file, name, type, static_cast<int>(dimensions.size()),
                              dimensions.data(), &id),
              subject);
  // `form.chunk` needs one entry per dimension, days first and then the grid in plan order, since
  // netCDF reads as many as the variable has dimensions.
  checkNetcdf(netcdf().defVarChunking(file, id, NC_CHUNKED, form.chunk.data()), subject);
  if (form.deflate > 0) {
    checkNetcdf(netcdf().defVarDeflate(file, id, shuffle ? 1 : 0, 1, form.deflate), subject);
  } else {
    checkNetcdf(netcdf().setVarChunkCache(file, id, 0, 0, 0.0f), subject);
  }
  // The 0 keeps filling on, so cells that no block writes read as the fill value. netCDF takes
  // `fill` untyped: it must point to a value of the variable's own type.
  checkNetcdf(netcdf().defVarFill(file, id, 0, fill), subject);
  return id;
}

}  // namespace

GridOutput::GridOutput(std::string path, const GridPlan& plan, const GridOutputForm& form)
    : path_(std::move(path)), partPath_(path_ + ".solvek-part") {
  checkNetcdf(netcdf().create(partPath_.c_str(), NC_NETCDF4 | NC_CLOBBER, &id_),
              path_ + ": cannot be written");
  // A constructor that throws never gets its destructor run, so the handler below closes the file
  // and removes the part file itself.
  try {
    const std::string& subject = path_;
    const NetcdfInput& input = *plan.reference().file;
    const NcVariable& field = *plan.reference().variable;
    // The days, then the grid, named as the first field's file names them.
    std::vector<int> dimensions;
    std::string timeName;
    for (const NcDimension& dimension : field.dimensions) {
      const NcVariable* coordinate = input.variable(dimension.name);
      const bool isTime =
          coordinate != nullptr && coordinate->text("units").find(" since ") != std::string::npos;
      if (isTime) timeName = dimension.name;
    }
    // The first variable that is named as its only dimension, is as long as the plan's days and
    // counts time in "since" units. For a plan of 365 days, time(365) in "days since ..." is taken
    // and time(12) is not. With none, the day dimension is called "time" and has no coordinate
    // variable.
    const auto timeCoordinate = [&]() -> const NcVariable* {
      for (const NcVariable& variable : input.variables()) {
        if (variable.dimensions.size() == 1 && variable.name == variable.dimensions[0].name &&
            variable.dimensions[0].length == plan.dayCount() &&
            variable.text("units").find(" since ") != std::string::npos) {
          return &variable;
        }
      }
      return nullptr;
    }();
    const std::string dayName = timeCoordinate != nullptr ? timeCoordinate->name : "time";
    int dayDimension = -1;
    checkNetcdf(netcdf().defDim(id_, dayName.c_str(), NC_UNLIMITED, &dayDimension), subject);
    dimensions.push_back(dayDimension);
    // The days hold place 0 of `dimensions`, so the grid's dimension k is found at k + 1 from here
    // on.
    for (const GridDimension& dimension : plan.grid()) {
      int id = -1;
      checkNetcdf(netcdf().defDim(id_, dimension.name.c_str(), dimension.length, &id), subject);
      dimensions.push_back(id);
    }
    std::vector<std::pair<int, const NcVariable*>> copies;
    if (timeCoordinate != nullptr) {
      copies.emplace_back(copyDefinition(id_, input, *timeCoordinate, {dayDimension}, subject),
                          timeCoordinate);
    }
    for (std::size_t k = 0; k < plan.grid().size(); ++k) {
      const NcVariable* coordinate = input.variable(plan.grid()[k].name);
      if (coordinate == nullptr || coordinate->dimensions.size() != 1) continue;
      copies.emplace_back(copyDefinition(id_, input, *coordinate, {dimensions[k + 1]}, subject),
                          coordinate);
    }
    std::string coordinates;
    for (const NcVariable* auxiliary : plan.auxiliaryCoordinates()) {
      std::vector<int> on;
      for (const NcDimension& dimension : auxiliary->dimensions) {
        for (std::size_t k = 0; k < plan.grid().size(); ++k) {
          if (plan.grid()[k].name == dimension.name) on.push_back(dimensions[k + 1]);
        }
      }
      // A coordinate that also lies on a dimension outside the grid cannot be defined here and is
      // left out. With a grid of y and x, lat(y, x) finds both its dimensions and is kept;
      // lat(time, y, x) finds two of three and is skipped.
      if (on.size() != auxiliary->dimensions.size()) continue;
      copies.emplace_back(copyDefinition(id_, input, *auxiliary, on, subject), auxiliary);
      coordinates += (coordinates.empty() ? "" : " ") + auxiliary->name;
    }

    std::array<int*, 3> ids{&fao56_, &penman_, &hargreaves_};
    for (std::size_t i = 0; i < kEtoVariables.size(); ++i) {
      int& id = *ids[i];
      id = defineOutput(id_, kEtoVariables[i].name, NC_FLOAT, dimensions, form, true, &kEtoFill,
                        subject);
      putText(id_, id, "units", "mm day-1", subject);
      putText(id_, id, "long_name", kEtoVariables[i].longName, subject);
      putText(id_, id, "cell_methods", dayName + ": sum", subject);
      if (!coordinates.empty()) putText(id_, id, "coordinates", coordinates, subject);
    }
    // Single bytes have nothing to shuffle.
    radiation_ = defineOutput(id_, "radiation_source", NC_BYTE, dimensions, form, false,
                              &kRadiationFill, subject);
    putText(id_, radiation_, "long_name", "where eto_fao56 took its solar radiation from", subject);
    // The stored bytes are `RadiationSource` values cast to signed char, so these flags and the
    // words of flag_meanings must follow that enum's numbering.
    const std::array<signed char, 3> flags{0, 1, 2};
    checkNetcdf(
        netcdf().putAttSchar(id_, radiation_, "flag_values", NC_BYTE, flags.size(), flags.data()),
        subject);
    putText(id_, radiation_, "flag_meanings", "measured sunshine cloud", subject);
    if (!coordinates.empty()) putText(id_, radiation_, "coordinates", coordinates, subject);

    putText(id_, NC_GLOBAL, "Conventions", "CF-1.8", subject);
    putText(id_, NC_GLOBAL, "title", "Reference evapotranspiration", subject);
    putText(id_, NC_GLOBAL, "source", form.source, subject);
    // This run's entry goes first and the input's history follows on the next line.
    const std::string before = input.globalText("history");
    putText(id_, NC_GLOBAL, "history", form.history + (before.empty() ? "" : "\n" + before),
            subject);
    // Chunking, compression and fill must all be set by now; values are written only after this.
    checkNetcdf(netcdf().endDef(id_), subject);
    for (const auto& [id, variable] : copies) {
      // Writing the whole variable would use the day dimension's current length, still 0, and
      // store nothing; hence the explicit count.
      if (variable == timeCoordinate) {
        // An unlimited dimension is sized by what is written.
        std::vector<double> values(plan.dayCount());
        const std::vector<std::size_t> start{0};
        const std::vector<std::size_t> count{plan.dayCount()};
        input.read(*variable, start, count, values.data());
        checkNetcdf(netcdf().putVaraDouble(id_, id, start.data(), count.data(), values.data()),
                    subject);
        continue;
      }
      copyValues(id_, id, input, *variable, subject);
    }
  } catch (...) {
    netcdf().close(id_);
    std::remove(partPath_.c_str());
    throw;
  }
}

GridOutput::~GridOutput() {
  if (id_ < 0) return;
  netcdf().close(id_);
  std::remove(partPath_.c_str());
}

// The block's arrays must run by day and then by cell, last dimension fastest. A block of 5 days
// from day 10, at {0, 20} with count {10, 20}, gives start {10, 0, 20} and count {5, 10, 20}: 1000
// values in each array.
void GridOutput::write(const GridBlock& block) {
  std::vector<std::size_t> start{block.firstDay};
  std::vector<std::size_t> count{block.days};
  start.insert(start.end(), block.start.begin(), block.start.end());
  count.insert(count.end(), block.count.begin(), block.count.end());
  const std::array<std::pair<int, const std::vector<float>*>, 3> etos{
      {{fao56_, &block.fao56}, {penman_, &block.penman}, {hargreaves_, &block.hargreaves}}};
  for (const auto& [id, values] : etos) {
    checkNetcdf(netcdf().putVaraFloat(id_, id, start.data(), count.data(), values->data()), path_);
  }
  checkNetcdf(
      netcdf().putVaraSchar(id_, radiation_, start.data(), count.data(), block.radiation.data()),
      path_);
}

void GridOutput::finish() {
  // Given up before closing, so that the destructor does not close the file again if anything
  // below throws.
  const int id = std::exchange(id_, -1);
  const int closed = netcdf().close(id);
  // netCDF may still be writing buffered data as it closes, so a failure here means the file is
  // incomplete and must not be renamed.
  if (closed != NC_NOERR) {
    std::remove(partPath_.c_str());
    checkNetcdf(closed, path_ + ": cannot be written");
  }
  if (std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    std::remove(partPath_.c_str());
    throw GridProblem{path_ + ": cannot be put in place"};
  }
}

}  // namespace solvek

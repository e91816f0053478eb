#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/unit_system.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "grid/cf_time.hpp"
#include "grid/cf_units.hpp"
#include "grid/cf_variables.hpp"
#include "grid/direct_variable.hpp"
#include "grid/netcdf_file.hpp"

namespace solvek {

/// What the grid run reads, as the command line gives it.
struct GridSources {
  std::vector<std::string> inputs;             // INPUT.nc...
  std::map<GridInput, std::string> variables;  // --variable FIELD=NAME
  std::map<GridInput, std::string> units;      // --unit FIELD=UNIT
  std::optional<std::string> elevationFile;    // --elevation FILE.nc
  std::optional<double> windHeightMetres;      // --wind-height H
};

/// How one variable is read: where its time and grid axes are among its dimensions, how it is
/// unpacked, which stored values are missing, and the unit it is converted from.
struct VariableReading {
  FoundVariable found;
  int timeAxis = -1;          // its position among the dimensions; -1: none
  std::vector<int> gridAxes;  // per grid dimension, its position; -1: the variable has none
  double scale = 1.0;         // CF packing: value = stored * scale + offset
  double offset = 0.0;
  std::vector<double> missing;     // stored values that mean no value
  std::optional<double> validLow;  // stored values outside these mean no value too
  std::optional<double> validHigh;
  CfUnit unit{Unit::Degrees};
  std::shared_ptr<const DirectVariable> direct;  // its bytes read on any thread, where they can be
};

/// A planned weather or site value: which batch field it fills, and from what.
struct PlannedInput {
  GridInput input;
  ForecastField field;
  VariableReading reading;
};

/// A grid dimension of the output, as the first temperature variable's file has it.
struct GridDimension {
  std::string name;
  std::size_t length = 0;
};

/// The files opened and everything the run needs of them, checked: the same grid and days
/// throughout, each input recognised once with a unit SOLVEK converts.
class GridPlan {
 public:
  /// `disk`, when given, lets the workers read the values of variables stored plainly.
  explicit GridPlan(const GridSources& sources, Disk* disk = nullptr);

  const std::vector<PlannedInput>& inputs() const { return inputs_; }
  const VariableReading& latitude() const { return latitude_; }
  const std::vector<GridDimension>& grid() const { return grid_; }
  std::size_t cellCount() const;
  std::size_t dayCount() const { return dates_.size(); }
  const std::vector<CfDate>& dates() const { return dates_; }
  CfCalendar calendar() const { return calendar_; }
  double windHeightMetres() const { return windHeightMetres_; }
  /// The days the first field's file stores together (its chunks along time), so that blocks
  /// of that many days read each stored chunk once; all days for a file not chunked.
  std::size_t storedDays() const { return storedDays_; }
  /// Whether an input's chunks pass through filters, so that each is decoded whole however
  /// little of it is read.
  bool decodedWhole() const { return decodedWhole_; }

  /// The file and variable whose time and grid coordinates the output copies.
  const FoundVariable& reference() const { return reference_; }
  /// 2-D latitude and longitude the output names in `coordinates`, where the grid has them.
  const std::vector<const NcVariable*>& auxiliaryCoordinates() const { return auxiliary_; }

 private:
  std::vector<std::unique_ptr<NetcdfInput>> files_;
  std::vector<PlannedInput> inputs_;
  VariableReading latitude_;
  std::vector<GridDimension> grid_;
  std::vector<CfDate> dates_;
  CfCalendar calendar_ = CfCalendar::Standard;
  double windHeightMetres_ = 0.0;
  std::size_t storedDays_ = 1;
  bool decodedWhole_ = false;
  FoundVariable reference_;
  std::vector<const NcVariable*> auxiliary_;
};

/// Reads a variable's hyperslab over `days` days from `firstDay` and the grid cells [start, start +
/// count) per grid dimension, as stored, in the variable's dimension order (day, then the grid
/// dimensions in the output's order). netCDF's reads are made here, on the one thread that
/// makes them; a variable read straight from its file is left to `finishReading`, and `unpack`
/// gives the values, missing ones as NaN: both on any thread.
void readPacked(const VariableReading& reading, std::size_t firstDay, std::size_t days,
                const std::vector<std::size_t>& start, const std::vector<std::size_t>& count,
                StoredValues& values);
void unpack(const VariableReading& reading, const StoredValues& stored,
            std::vector<double>& values);
/// The values `readPacked` left to be read straight from the file, read: on any thread.
void finishReading(const VariableReading& reading, StoredValues& values);
/// One stored value unpacked; NaN where it stands for no value.
inline double unpacked(const VariableReading& reading, double stored) {
  bool gone = !std::isfinite(stored);
  for (const double missing : reading.missing)
    gone = gone || stored == missing;
  if (reading.validLow && stored < *reading.validLow) gone = true;
  if (reading.validHigh && stored > *reading.validHigh) gone = true;
  if (gone) return std::numeric_limits<double>::quiet_NaN();
  const bool packed = reading.scale != 1.0 || reading.offset != 0.0;
  return packed ? stored * reading.scale + reading.offset : stored;
}

}  // namespace solvek

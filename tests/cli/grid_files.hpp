#pragma once

// Small CF grids for the grid tests, written as CDL and made into NetCDF by Debian's ncgen,
// as a service's files would be; and the output read back by netCDF-C.

#include <cstddef>
#include <string>
#include <vector>

#include "support/temp_directory.hpp"

namespace solvek::testing {

struct GridVariable {
  std::string name;
  std::vector<std::string> attributes;  // CDL, such as "units = \"K\""
  std::vector<double> values;           // day first, then rows, then columns
  std::string dimensions = "time, lat, lon";
  std::string type = "float";
};

struct GridFile {
  std::size_t days = 3;
  std::vector<double> latitudes{38.5, 38.25};
  std::vector<double> longitudes{-121.75, -121.5, -121.25};
  std::string timeUnits = "days since 2024-07-01";
  std::string calendar = "standard";
  std::vector<double> times;  // 0, 1, 2... when empty
  std::vector<GridVariable> variables;
  std::string extraDimensions;  // CDL lines
  std::string extraVariables;   // CDL declarations
  std::string extraData;        // CDL data lines
  bool curvilinear = false;     // on dimensions y and x, with 2-D latitude and longitude

  std::size_t cells() const { return latitudes.size() * longitudes.size(); }
};

std::string cdlOf(const GridFile& file, const std::string& name);

/// Writes FILE.nc in the directory by ncgen (NetCDF-4 unless `classic`).
void writeGrid(const TempDirectory& directory, const std::string& fileName, const GridFile& file,
               bool classic = false);

/// The status of a shell command run in the directory.
int shellIn(const TempDirectory& directory, const std::string& command);

std::vector<float> readFloats(const std::string& path, const std::string& variable);
std::vector<signed char> readBytes(const std::string& path, const std::string& variable);

}  // namespace solvek::testing

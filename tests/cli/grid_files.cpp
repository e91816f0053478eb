/*
 * Turns a grid described in memory into a NetCDF file, runs shell commands beside it and reads
 * variables back as flat lists. A grid is first written as CDL text, which ncgen then compiles in
 * the test's temporary directory, so the input does not depend on solvek's own writer. Reading
 * goes through netCDF-C and keeps the file's order, last dimension fastest, which is also the
 * order in which values are written. A file that cannot be made or opened throws, ending the test
 * at its cause.
 */
#include "grid_files.hpp"

#include <netcdf.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace solvek::testing {

namespace {

std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Values of integer types are cut toward zero by the cast and written without a point or exponent,
// so a packed 325.0 becomes 325; a fraction given for such a type would be lost.
std::string list(const std::vector<double>& values, bool integers) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    text += (i > 0 ? ", " : "") +
            (integers ? std::to_string(static_cast<long>(values[i])) : number(values[i]));
  }
  return text;
}

// A caller gets a valid id or an exception, and has to close the id itself.
int open(const std::string& path) {
  int id = -1;
  if (nc_open(path.c_str(), NC_NOWRITE, &id) != NC_NOERR)
    throw std::runtime_error("cannot open " + path);
  return id;
}

}  // namespace

std::string cdlOf(const GridFile& file, const std::string& name) {
  const std::string rows = file.curvilinear ? "y" : "lat";
  const std::string columns = file.curvilinear ? "x" : "lon";
  // The length of time is not stated: being unlimited, it follows from the number of values in the
  // data section.
  std::string cdl = "netcdf " + name + " {\ndimensions:\n  time = UNLIMITED ;\n";
  cdl += "  " + rows + " = " + std::to_string(file.latitudes.size()) + " ;\n";
  cdl += "  " + columns + " = " + std::to_string(file.longitudes.size()) + " ;\n";
  cdl += file.extraDimensions;
  cdl += "variables:\n  double time(time) ;\n    time:standard_name = \"time\" ;\n";
  cdl += "    time:units = \"" + file.timeUnits + "\" ;\n";
  if (!file.calendar.empty()) cdl += "    time:calendar = \"" + file.calendar + "\" ;\n";
  const std::string latitudeOn = file.curvilinear ? "(y, x)" : "(lat)";
  const std::string longitudeOn = file.curvilinear ? "(y, x)" : "(lon)";
  cdl += "  float lat" + latitudeOn + " ;\n    lat:standard_name = \"latitude\" ;\n";
  cdl += "    lat:units = \"degrees_north\" ;\n";
  cdl += "  float lon" + longitudeOn + " ;\n    lon:standard_name = \"longitude\" ;\n";
  cdl += "    lon:units = \"degrees_east\" ;\n";
  cdl += file.extraVariables;
  for (const GridVariable& variable : file.variables) {
    std::string dimensions = variable.dimensions;
    if (file.curvilinear) {
      // The first lat and the first lon are replaced, both names being three letters long, so
      // "time, lat, lon" becomes "time, y, x" and a member dimension between them is kept.
      for (const auto& [from, to] : {std::pair{"lat", "y"}, std::pair{"lon", "x"}}) {
        if (const std::size_t at = dimensions.find(from); at != std::string::npos)
          dimensions.replace(at, 3, to);
      }
    }
    cdl += "  " + variable.type + " " + variable.name + "(" + dimensions + ") ;\n";
    for (const std::string& attribute : variable.attributes)
      cdl += "    " + variable.name + ":" + attribute + " ;\n";
  }
  std::vector<double> times = file.times;
  // Times given by the test are kept and the rest are counted up by index: none given for 3 days
  // yields 0, 1, 2, while 12, 36, 60 stay as they are.
  for (std::size_t t = times.size(); t < file.days; ++t)
    times.push_back(static_cast<double>(t));
  std::vector<double> latitudes = file.latitudes;
  std::vector<double> longitudes = file.longitudes;
  // Each cell gets its own pair, with longitude fastest as in the values. Two latitudes and three
  // longitudes give six entries each, the first latitude three times and then the second.
  if (file.curvilinear) {
    latitudes.clear();
    longitudes.clear();
    for (const double latitude : file.latitudes) {
      for (const double longitude : file.longitudes) {
        latitudes.push_back(latitude);
        longitudes.push_back(longitude);
      }
    }
  }
  cdl += "data:\n  time = " + list(times, false) + " ;\n";
  cdl += "  lat = " + list(latitudes, false) + " ;\n";
  cdl += "  lon = " + list(longitudes, false) + " ;\n";
  cdl += file.extraData;
  for (const GridVariable& variable : file.variables) {
    const bool integers =
        variable.type == "short" || variable.type == "int" || variable.type == "byte";
    cdl += "  " + variable.name + " = " + list(variable.values, integers) + " ;\n";
  }
  return cdl + "}\n";
}

int shellIn(const TempDirectory& directory, const std::string& command) {
  const std::string line = "cd '" + directory.path() + "' && " + command;
  const int result = std::system(line.c_str());
  // The result is the command's own exit status, or -1 when the shell did not exit normally, which
  // no expected status equals.
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

void writeGrid(const TempDirectory& directory, const std::string& fileName, const GridFile& file,
               bool classic) {
  // The name up to its first point serves both the CDL file and the dataset, so files in one
  // directory need different stems.
  const std::string stem = fileName.substr(0, fileName.find('.'));
  directory.write(stem + ".cdl", cdlOf(file, stem));
  const std::string command = std::string("ncgen ") + (classic ? "-k nc3" : "-4") + " -o '" +
                              fileName + "' '" + stem + ".cdl'";
  if (shellIn(directory, command) != 0)
    throw std::runtime_error("ncgen failed on " + stem + ".cdl");
}

std::vector<float> readFloats(const std::string& path, const std::string& variable) {
  const int id = open(path);
  int var = -1;
  nc_inq_varid(id, variable.c_str(), &var);
  int dims[NC_MAX_VAR_DIMS];
  int count = 0;
  nc_inq_varndims(id, var, &count);
  nc_inq_vardimid(id, var, dims);
  // Starting from 1 gives a scalar variable, which has no dimensions, a single value.
  std::size_t size = 1;
  for (int i = 0; i < count; ++i) {
    std::size_t length = 0;
    nc_inq_dimlen(id, dims[i], &length);
    size *= length;
  }
  std::vector<float> values(size);
  nc_get_var_float(id, var, values.data());
  nc_close(id);
  return values;
}

std::vector<signed char> readBytes(const std::string& path, const std::string& variable) {
  // Going through float loses nothing, since it holds each value of a signed byte exactly, -1
  // included.
  const std::vector<float> values = readFloats(path, variable);
  std::vector<signed char> bytes;
  bytes.reserve(values.size());
  for (const float value : values)
    bytes.push_back(static_cast<signed char>(value));
  return bytes;
}

}  // namespace solvek::testing

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvek {

// netCDF-C keeps state of its own that no two threads may touch at once: the grid run makes
// every call into it from one thread, the one that reads and writes the pieces.

/// Throws a GridProblem "SUBJECT: netCDF's message" when a netCDF call failed.
void checkNetcdf(int status, const std::string& subject);

struct NcAttribute {
  std::string name;
  bool isText = false;
  std::string text;             // a text attribute
  std::vector<double> numbers;  // a numeric one
};

struct NcDimension {
  int id = 0;
  std::string name;
  std::size_t length = 0;
};

struct NcVariable {
  int id = 0;
  std::string name;
  int type = 0;  // netCDF's nc_type
  std::vector<NcDimension> dimensions;
  std::vector<NcAttribute> attributes;

  const NcAttribute* attribute(std::string_view attributeName) const;
  /// A text attribute, or empty.
  std::string text(std::string_view attributeName) const;
  /// A numeric attribute's first value.
  std::optional<double> number(std::string_view attributeName) const;
};

/// A hyperslab's values as the file stores them: singles for a float variable, else doubles.
struct StoredValues {
  bool singles = false;
  std::vector<float> single;
  std::vector<double> wide;
  // A hyperslab left to be read straight from the file: its start and size.
  std::vector<std::size_t> pendingFrom;
  std::vector<std::size_t> pendingSize;

  std::size_t size() const { return singles ? single.size() : wide.size(); }
  double operator[](std::size_t i) const { return singles ? single[i] : wide[i]; }
};

/// A NetCDF file opened for reading, its variables described once.
class NetcdfInput {
 public:
  explicit NetcdfInput(std::string path);
  ~NetcdfInput();
  NetcdfInput(const NetcdfInput&) = delete;
  NetcdfInput& operator=(const NetcdfInput&) = delete;

  const std::string& path() const { return path_; }
  int ncid() const { return id_; }
  const std::vector<NcVariable>& variables() const { return variables_; }
  const NcVariable* variable(std::string_view name) const;
  std::string globalText(std::string_view attributeName) const;

  /// The variable's chunk sizes, or nothing when it is stored contiguously.
  std::vector<std::size_t> chunking(const NcVariable& variable) const;
  /// Whether its chunks pass through filters (deflate, shuffle and the like), each then decoded
  /// whole however little of it is read.
  bool filtered(const NcVariable& variable) const;

  /// The hyperslab as doubles, in the variable's dimension order, as stored (packed).
  void read(const NcVariable& variable, const std::vector<std::size_t>& start,
            const std::vector<std::size_t>& count, double* values) const;
  /// The same, kept as stored where the file stores singles: widening is left to the thread
  /// that works the values.
  void read(const NcVariable& variable, const std::vector<std::size_t>& start,
            const std::vector<std::size_t>& count, StoredValues& values) const;
  /// The whole variable the same way.
  std::vector<double> readWhole(const NcVariable& variable) const;

 private:
  std::string path_;
  int id_ = -1;
  std::vector<NcVariable> variables_;
  mutable std::vector<double> scratch_;  // values as stored, before they are widened
};

}  // namespace solvek

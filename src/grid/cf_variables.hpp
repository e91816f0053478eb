#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/netcdf_file.hpp"

namespace solvek {

/// What a grid's variable may hold.
enum class GridInput {
  TMax,
  TMin,
  RHMax,
  RHMin,
  RHMean,
  Tdew,
  Wind,
  WindEast,
  WindNorth,
  Cloud,
  Rs,
  Sunshine,
  Elevation,
};

inline constexpr std::size_t kGridInputCount = 13;

/// The name of an input in messages and in --variable and --unit: "tmax", "uwind".
std::string_view gridInputName(GridInput input);
std::optional<GridInput> gridInputNamed(std::string_view name);
/// What it is, in words: "daily maximum air temperature".
std::string_view gridInputMeaning(GridInput input);

/// A variable of one of the input files.
struct FoundVariable {
  const NetcdfInput* file = nullptr;
  const NcVariable* variable = nullptr;
};

/// The variable chosen for each input, where there is one.
using RecognisedVariables = std::array<std::optional<FoundVariable>, kGridInputCount>;

/// Finds each input's variable in the files: --variable first (`chosen`, input to a variable
/// name), then CF standard_name and cell_methods, then the names common data sets give. Where
/// attributes and a name disagree, or two variables qualify, throws a GridProblem naming the
/// candidates and --variable. Inputs found nowhere are left empty; the vague candidates for them
/// (air_temperature with neither a maximum nor a minimum) go into `vague`.
RecognisedVariables recogniseVariables(const std::vector<const NetcdfInput*>& files,
                                       const std::map<GridInput, std::string>& chosen,
                                       std::map<GridInput, std::vector<FoundVariable>>& vague);

/// "tasmax (tx.nc)".
std::string variableText(const FoundVariable& found);

}  // namespace solvek

/*
 * Decides which variable of the input files supplies each grid input. Variables the user chose are
 * settled first and taken out of the search; each remaining field is then judged by its attributes
 * and by its name, and the two verdicts are reconciled. Claims are gathered over all files before
 * any is accepted, so that rival candidates can be reported together. One table, indexed by the
 * input's enum value, supplies the option names, the wording of messages and the known variable
 * names. The results point into the files passed in and own nothing.
 */
#include "grid/cf_variables.hpp"

#include <algorithm>
#include <initializer_list>

#include "core/ascii.hpp"
#include "grid/grid_problem.hpp"

namespace solvek {

namespace {

// One row of the input table. Rows are found by position, row i belonging to the GridInput of
// value i, so they must stay in the enum's order and a new input needs its row at the matching
// place.
struct InputWords {
  std::string_view name;
  std::string_view meaning;
  std::initializer_list<std::string_view> commonNames;  // lower case
};

// The names gridded data sets and model output give each input (gridMET, CMIP/CORDEX, E-OBS,
// ERA5, GFS), lower case.
const std::array<InputWords, kGridInputCount> kInputs{{
    {"tmax",
     "daily maximum air temperature",
     {"tmmx", "tasmax", "tmax", "tx", "mx2t", "t2max", "tmax2m", "maxtemp", "temp_max", "t2m_max"}},
    {"tmin",
     "daily minimum air temperature",
     {"tmmn", "tasmin", "tmin", "tn", "mn2t", "t2min", "tmin2m", "mintemp", "temp_min", "t2m_min"}},
    {"rhmax", "daily maximum relative humidity", {"rmax", "hursmax", "rhmax", "rh_max"}},
    {"rhmin", "daily minimum relative humidity", {"rmin", "hursmin", "rhmin", "rh_min"}},
    {"rhmean", "daily mean relative humidity", {"hurs", "rhmean", "rh", "rhum", "r2", "rh_mean"}},
    {"tdew", "dew point temperature", {"tdew", "d2m", "dewpoint", "tdps", "td", "dpt"}},
    {"wind",
     "daily mean wind speed",
     {"vs", "sfcwind", "wind", "ws", "wspd", "si10", "ws10", "wind_speed"}},
    {"uwind", "eastward wind", {"uas", "u10", "ugrd10m", "u10m"}},
    {"vwind", "northward wind", {"vas", "v10", "vgrd10m", "v10m"}},
    {"cloud", "cloud cover", {"clt", "tcc", "cloud", "cc", "tcdc", "cloud_cover"}},
    {"rs",
     "solar radiation at the ground",
     {"srad", "rsds", "ssrd", "rs", "swdown", "dswrf", "qq", "solar_radiation"}},
    {"sunshine", "sunshine duration", {"sund", "sunshine", "sun", "ss", "sunsd", "sdur"}},
    {"elevation",
     "surface elevation",
     {"elevation", "elev", "orog", "altitude", "hgt", "topo", "oro", "surface_altitude"}},
}};

constexpr auto inputOf = [](std::size_t index) { return static_cast<GridInput>(index); };

// What the attributes say of a variable.
enum class Family { None, Temperature, Humidity, Wind, Other };

// A family without an input is a vague claim, which the variable's name may settle. Family::None
// means there was no standard_name, and the name alone decides.
struct AttributeClaim {
  std::optional<GridInput> input;  // what they say exactly
  Family family = Family::None;    // what quantity, when not exactly
  bool method = false;             // cell_methods names how the day's values were taken
};

// Only the start of what follows the first "time:" is compared, so "max" accepts both "max" and
// "maximum". An empty method asks merely whether there is a time entry at all; "area: mean" alone
// fails for any method.
bool says(const std::string& cellMethods, std::string_view method) {
  // "time: maximum", "time: maximum within days", "time: max"
  const std::string text = lowerAscii(cellMethods);
  const std::size_t time = text.find("time:");
  if (time == std::string::npos) return false;
  std::string_view rest = std::string_view(text).substr(time + 5);
  while (!rest.empty() && rest.front() == ' ')
    rest.remove_prefix(1);
  return rest.starts_with(method);
}

// Judges by standard_name, with cell_methods telling the daily maximum, minimum and mean apart
// where one standard name covers them all.
AttributeClaim attributeClaim(const NcVariable& variable) {
  const std::string standard = variable.text("standard_name");
  const std::string methods = variable.text("cell_methods");
  const bool maximum = says(methods, "max");
  const bool minimum = says(methods, "min");
  // Absent cell_methods count as a mean here, which serves wind_speed only. Relative humidity asks
  // for an explicit mean below, so without one it stays vague.
  const bool mean = says(methods, "mean") || methods.empty();
  const bool method = says(methods, "");
  // Without a standard_name the cell_methods are disregarded too: "time: maximum" does not say of
  // what.
  if (standard.empty()) return {};
  if (standard == "air_temperature") {
    if (maximum) return {GridInput::TMax, Family::Temperature, true};
    if (minimum) return {GridInput::TMin, Family::Temperature, true};
    // The method flag records that a time method was given but was neither maximum nor minimum,
    // such as "time: mean". That later keeps a name like tasmax from overriding it.
    return {std::nullopt, Family::Temperature, method};
  }
  if (standard == "relative_humidity") {
    if (maximum) return {GridInput::RHMax, Family::Humidity, true};
    if (minimum) return {GridInput::RHMin, Family::Humidity, true};
    if (says(methods, "mean")) return {GridInput::RHMean, Family::Humidity, true};
    return {std::nullopt, Family::Humidity, method};
  }
  if (standard == "dew_point_temperature") return {GridInput::Tdew, Family::Temperature};
  if (standard == "wind_speed") {
    if (mean) return {GridInput::Wind, Family::Wind};
    return {std::nullopt, Family::Wind};
  }
  if (standard == "eastward_wind") return {GridInput::WindEast, Family::Wind};
  if (standard == "northward_wind") return {GridInput::WindNorth, Family::Wind};
  if (standard == "cloud_area_fraction") return {GridInput::Cloud, Family::Other};
  if (standard == "surface_downwelling_shortwave_flux_in_air" ||
      standard == "integral_wrt_time_of_surface_downwelling_shortwave_flux_in_air" ||
      standard == "surface_downwelling_shortwave_flux") {
    return {GridInput::Rs, Family::Other};
  }
  if (standard == "duration_of_sunshine") return {GridInput::Sunshine, Family::Other};
  if (standard == "surface_altitude" || standard == "height_above_mean_sea_level") {
    return {GridInput::Elevation, Family::Other};
  }
  return {std::nullopt, Family::Other};
}

// The whole name must match, ignoring case: "TASMAX" is tmax, "tasmax_2" is nothing. A spelling
// listed under two inputs would go to the earlier row.
std::optional<GridInput> nameClaim(const NcVariable& variable) {
  const std::string name = lowerAscii(variable.name);
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    const auto& names = kInputs[i].commonNames;
    if (std::find(names.begin(), names.end(), name) != names.end()) return inputOf(i);
  }
  return std::nullopt;
}

// Lets a name be checked against a vague attribute claim: tasmax fits a bare air_temperature
// because both are Family::Temperature.
Family familyOf(GridInput input) {
  switch (input) {
    case GridInput::TMax:
    case GridInput::TMin:
    case GridInput::Tdew:
      return Family::Temperature;
    case GridInput::RHMax:
    case GridInput::RHMin:
    case GridInput::RHMean:
      return Family::Humidity;
    case GridInput::Wind:
    case GridInput::WindEast:
    case GridInput::WindNorth:
      return Family::Wind;
    default:
      return Family::Other;
  }
}

// A coordinate variable (one named as its dimension) or one without dimensions holds no field.
bool isCoordinate(const NcVariable& variable) {
  return variable.dimensions.empty() ||
         (variable.dimensions.size() == 1 && variable.dimensions[0].name == variable.name);
}

std::string candidatesText(const std::vector<FoundVariable>& candidates) {
  std::string text;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Three candidates read "a, b and c": the last one is joined by "and", the earlier ones by
    // commas.
    if (i > 0) text += i + 1 == candidates.size() ? " and " : ", ";
    text += variableText(candidates[i]);
  }
  return text;
}

// Used for the message about a name at odds with its attributes, which arises only when there is a
// standard_name to quote.
std::string attributesText(const NcVariable& variable) {
  std::string text = "standard_name " + variable.text("standard_name");
  const std::string methods = variable.text("cell_methods");
  if (!methods.empty()) text += " with cell_methods \"" + methods + "\"";
  return text;
}

}  // namespace

std::string_view gridInputName(GridInput input) {
  return kInputs[static_cast<std::size_t>(input)].name;
}

std::string_view gridInputMeaning(GridInput input) {
  return kInputs[static_cast<std::size_t>(input)].meaning;
}

// The exact, case-sensitive inverse of gridInputName; an unknown name gives nothing and raises no
// error.
std::optional<GridInput> gridInputNamed(std::string_view name) {
  for (std::size_t i = 0; i < kInputs.size(); ++i) {
    if (kInputs[i].name == name) return inputOf(i);
  }
  return std::nullopt;
}

// Both pointers must be set; a default FoundVariable can't be passed.
std::string variableText(const FoundVariable& found) {
  return found.variable->name + " (" + found.file->path() + ")";
}

// The files must outlive the result and `vague`, which hold pointers to them and to their
// variables. `vague` is added to, not cleared.
RecognisedVariables recogniseVariables(const std::vector<const NetcdfInput*>& files,
                                       const std::map<GridInput, std::string>& chosen,
                                       std::map<GridInput, std::vector<FoundVariable>>& vague) {
  RecognisedVariables found;
  std::vector<const NcVariable*> taken;
  // An explicit choice is not checked against attributes or known names, but it must exist in
  // exactly one file. One variable may be chosen for several inputs.
  for (const auto& [input, name] : chosen) {
    std::vector<FoundVariable> matches;
    for (const NetcdfInput* file : files) {
      if (const NcVariable* variable = file->variable(name)) matches.push_back({file, variable});
    }
    const std::string option = "--variable " + std::string(gridInputName(input)) + "=" + name;
    if (matches.empty()) {
      std::string message = option;
      message += ": no variable ";
      message += name;
      message += " in the input files";
      throw GridProblem{message};
    }
    if (matches.size() > 1) {
      throw GridProblem{option + ": " + candidatesText(matches) +
                        " are all so named; give the files one at a time"};
    }
    found[static_cast<std::size_t>(input)] = matches.front();
    taken.push_back(matches.front().variable);
  }

  std::array<std::vector<FoundVariable>, kGridInputCount> claims;
  for (const NetcdfInput* file : files) {
    for (const NcVariable& variable : file->variables()) {
      if (isCoordinate(variable)) continue;
      // A chosen variable makes no further claim, so naming an oddly labelled one also silences
      // the conflict it would raise below. The comparison is by address, so a variable of the same
      // name in another file is still considered.
      if (std::find(taken.begin(), taken.end(), &variable) != taken.end()) continue;
      const AttributeClaim attributes = attributeClaim(variable);
      const std::optional<GridInput> named = nameClaim(variable);
      const FoundVariable here{file, &variable};
      std::optional<GridInput> claim = attributes.input;
      if (named) {
        // A vague standard name (air_temperature alone) is made exact by the name; a
        // cell_methods that says otherwise ("time: mean" on tasmax) is not.
        const bool agrees =
            attributes.family == Family::None ||
            (attributes.input ? *attributes.input == *named
                              : attributes.family == familyOf(*named) &&
                                    (!attributes.method || *named == GridInput::RHMean ||
                                     *named == GridInput::Tdew));
        // A conflict over an input the user has already settled is no error; the variable then
        // keeps whatever its attributes claim.
        if (!agrees && !chosen.contains(*named)) {
          throw GridProblem{"variable " + variableText(here) + ": its name says " +
                            std::string(gridInputName(*named)) + " (" +
                            std::string(gridInputMeaning(*named)) + ") but its " +
                            attributesText(variable) + " says otherwise; name the variable of " +
                            std::string(gridInputName(*named)) + " with --variable " +
                            std::string(gridInputName(*named)) + "=NAME"};
        }
        // When the two agree, the name is at least as exact as the attributes: tasmax with a bare
        // air_temperature goes from vague to tmax.
        if (agrees) claim = named;
      }
      if (claim) {
        // Candidates for a chosen input are dropped here, so they neither compete with the choice
        // nor end up among the vague ones.
        if (!chosen.contains(*claim)) claims[static_cast<std::size_t>(*claim)].push_back(here);
        continue;
      }
      // Nothing tells which extreme this is, so it is offered for both. That happens whether or
      // not another variable fills them, so an entry in `vague` doesn't mean the input is missing.
      if (attributes.family == Family::Temperature) {
        vague[GridInput::TMax].push_back(here);
        vague[GridInput::TMin].push_back(here);
      }
      if (attributes.family == Family::Humidity) {
        for (const GridInput input : {GridInput::RHMax, GridInput::RHMin, GridInput::RHMean})
          vague[input].push_back(here);
      }
    }
  }
  for (std::size_t i = 0; i < kGridInputCount; ++i) {
    // An input chosen by the user has no claims either, and its entry in `found` is left as set
    // above.
    if (claims[i].empty()) continue;
    // Two candidates are an error even when they come from different files, since nothing here
    // ranks one above the other.
    if (claims[i].size() > 1) {
      const std::string name(kInputs[i].name);
      std::string message = name;
      message += " (";
      message += kInputs[i].meaning;
      message += "): " + candidatesText(claims[i]);
      message += " all qualify; name one with --variable " + name + "=NAME";
      throw GridProblem{message};
    }
    found[i] = claims[i].front();
  }
  return found;
}

}  // namespace solvek

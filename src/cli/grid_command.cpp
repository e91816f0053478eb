/*
 * Turns the typed options of a grid request into a GridRun, runs it and maps the outcome to an
 * exit status. Options are checked before the run starts, and the first bad one returns the usage
 * status with a message. A GridProblem thrown by the run becomes the failure status; other
 * exceptions pass on to the caller.
 */
#include "cli/grid_command.hpp"

#include <map>
#include <ostream>

#include "core/ascii.hpp"
#include "core/exit_status.hpp"
#include "core/number_text.hpp"
#include "forecast_input/forecast_values.hpp"
#include "grid/grid_problem.hpp"
#include "grid/grid_run.hpp"

namespace solvek {

namespace {

std::string inputNames() {
  std::string names;
  for (std::size_t i = 0; i < kGridInputCount; ++i) {
    names += (names.empty() ? "" : ", ") + std::string(gridInputName(static_cast<GridInput>(i)));
  }
  return names;
}

// FIELD=TEXT options into a map, or why one cannot be taken.
std::optional<std::string> takePairs(const std::vector<std::string>& given, const char* option,
                                     std::map<GridInput, std::string>& into) {
  for (const std::string& pair : given) {
    const std::size_t equals = pair.find('=');
    const std::optional<GridInput> input =
        equals == std::string::npos ? std::nullopt : gridInputNamed(pair.substr(0, equals));
    // Refuses a missing "=", an unknown field and an empty value such as "FIELD=". The split is at
    // the first "=", so "FIELD=a=b" gives "a=b", and a field given twice keeps its last text.
    if (!input || equals + 1 >= pair.size()) {
      return std::string(option) + " \"" + echoedText(pair) +
             "\" is not FIELD=" + (std::string(option) == "--unit" ? "UNIT" : "NAME") +
             ", FIELD one of " + inputNames();
    }
    into[*input] = pair.substr(equals + 1);
  }
  return std::nullopt;
}

// Decides from the spelling alone, without looking on disk: "dem.nc" and "data/dem" are files,
// "dem" is a variable.
bool namesFile(const std::string& text) {
  const std::string lower = lowerAscii(text);
  return lower.ends_with(".nc") || lower.ends_with(".nc4") || lower.ends_with(".cdf") ||
         text.find('/') != std::string::npos;
}

}  // namespace

int runGrid(const GridRequest& request, Disk& disk, std::ostream& err) {
  const auto usage = [&](const std::string& problem) {
    err << kMessagePrefix << problem << '\n';
    return kExitUsage;
  };
  GridRun run;
  run.sources.inputs = request.inputs;
  run.output = request.output;
  run.jobs = request.jobs;
  run.disk = &disk;
  if (auto problem = takePairs(request.variables, "--variable", run.sources.variables)) {
    return usage(*problem);
  }
  if (auto problem = takePairs(request.units, "--unit", run.sources.units)) return usage(*problem);
  // Comes after the --variable pairs, so an elevation variable named here replaces one given
  // there.
  if (request.elevation) {
    if (namesFile(*request.elevation)) {
      run.sources.elevationFile = request.elevation;
    } else {
      run.sources.variables[GridInput::Elevation] = *request.elevation;
    }
  }
  if (request.windHeight) {
    const std::string& text = *request.windHeight;
    // The range is in centimetres while the option is in metres: a typed 2 is compared as 200, and
    // the limits are divided by 100 for the message.
    const AcceptedRange range = *fieldRange(ForecastField::WindHeight, UnitSystem::Metric, {});
    const double low = range.low / 100.0;
    const double high = range.high / 100.0;
    double metres = 0;
    if (isDecimalNumber(text, false)) metres = valueOfText(text);
    if (!isDecimalNumber(text, false) ||
        !(metres * 100.0 >= range.low && metres * 100.0 <= range.high)) {
      return usage("--wind-height \"" + echoedText(text) + "\" is not a height in metres from " +
                   numberField(static_cast<float>(low)) + " to " +
                   numberField(static_cast<float>(high)));
    }
    run.sources.windHeightMetres = metres;
  }
  run.form.deflate = request.deflate;
  run.form.source = request.version;
  run.form.history = request.version + ": " + request.commandLine;
  try {
    // Qualified, and chosen by its argument: this is the overload taking a GridRun, not a
    // recursive call.
    const GridSummary summary = solvek::runGrid(run);
    // Cells without a result are reported but leave the status at success. The total is cells
    // times days, so 100 cells over 7 days count as 700.
    if (summary.uncomputed > 0) {
      err << kMessagePrefix << request.output << ": " << summary.uncomputed << " of "
          << summary.cells * summary.days
          << " cell-days have no FAO-56 ETo (a value missing, or outside what batch accepts)\n";
    }
    return kExitSuccess;
  } catch (const GridProblem& problem) {
    err << kMessagePrefix << problem.message << '\n';
    return kExitFailure;
  }
}

}  // namespace solvek

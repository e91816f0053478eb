#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "batch/problem_wording.hpp"
#include "cli/commands.hpp"
#include "cli/complaint.hpp"
#include "cli/site_argument.hpp"
#include "core/failure.hpp"
#include "core/failure_text.hpp"
#include "core/number_text.hpp"
#include "eto/wind_profile.hpp"
#include "forecast_input/forecast_import.hpp"
#include "forecast_input/forecast_reader.hpp"
#include "forecast_input/forecast_values.hpp"
#include "forecast_input/text_encoding.hpp"
#include "model/loaded_site.hpp"
#include "model/site_file.hpp"
#include "model/site_opening.hpp"
#include "reports/report_output.hpp"
#include "reports/site_report.hpp"

namespace solvek {

namespace {

constexpr const char* kStandardInputName = "<stdin>";
constexpr const char* kExistsAlready = "the site exists already; --create makes only a new one";
// A forecast of twelve days is a few kilobytes; an export with many more
// columns and days still fits many times over.
constexpr std::size_t kForecastByteLimit = std::size_t{4} * 1024 * 1024;

// Just the bare "-" means standard input; a file of that name can still be given as "./-".
bool isStandardInput(const std::string& forecast) {
  return forecast == "-";
}

// A site text from a number the forecast gives: whole feet, metres, inches
// or centimetres are as close as a site needs.
std::string wholeNumberText(double value) {
  // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
  return std::to_string(std::lround(value));
}

// What --create takes from the forecast where the command line gives
// nothing: latitude and elevation from its metadata, the wind sensor height
// from its wind header. Nothing when all is there, else the usage problem or the forecast's.
std::optional<std::variant<std::string, InputProblem>> completeFromForecast(
    ImportRequest& request, const ForecastReader& reader, const std::string& forecastName,
    const Complaint& complain) {
  std::string taken;
  for (const auto& [field, text] : {std::pair{ForecastField::Latitude, &request.latitude},
                                    std::pair{ForecastField::Elevation, &request.elevation}}) {
    if (*text) continue;
    const MetadataValue named = reader.metadataValue(field);
    if (named.problem) return *named.problem;
    if (!named.value) continue;
    *text = field == ForecastField::Elevation ? wholeNumberText(*named.value)
                                              : numberField(*named.value);
    taken += (taken.empty() ? "" : ", ") + std::string(fieldName(field)) + " " + **text +
             " from its metadata (\"" + echoedText(named.key) + "\")";
  }
  if (!request.windSensorHeight) {
    if (const std::optional<double> height = reader.headerWindHeight()) {
      request.windSensorHeight = wholeNumberText(*height);
      taken += (taken.empty() ? "" : ", ") + std::string("wind sensor height ") +
               *request.windSensorHeight + " from its wind header (\"" +
               echoedText(reader.columns().column(ForecastField::Wind)->header) + "\")";
    }
  }
  if (!taken.empty()) complain.note(forecastName, "the new site takes " + taken);
  if (!request.latitude) {
    return std::string("--create needs --latitude: the forecast's metadata names none");
  }
  if (!request.elevation) {
    return std::string("--create needs --elevation: the forecast's metadata names none");
  }
  if (!request.windSensorHeight) {
    return std::string("--create needs --wind-height: the forecast's wind header names no height");
  }
  return std::nullopt;
}

// A new site from the values of the request, or why it cannot be made.
std::optional<std::string> newSite(const ImportRequest& request, const std::string& file,
                                   LoadedSite& site) {
  site.file = file;
  site.description = {siteNameOf(file), *request.latitude, *request.elevation,
                      *request.windSensorHeight, unitsWordFor(request.units)};
  if (auto refused = siteTextProblem(site.description)) return refused;
  site.units = request.units;
  site.values = siteValuesOf(site.description, site.units);
  return std::nullopt;
}

// A value given with --latitude, --elevation or --wind-height that no site takes: a wrong
// command line, named by its option, before any file is read.
std::optional<std::pair<std::string, std::string>> refusedOption(const ImportRequest& request) {
  constexpr const char* kAccepted = "0";
  const std::string name = "SITE";
  for (const auto& [option, text] :
       {std::pair{"--latitude", &request.latitude}, std::pair{"--elevation", &request.elevation},
        std::pair{"--wind-height", &request.windSensorHeight}}) {
    if (!*text) continue;
    SiteDescription alone{name, kAccepted, kAccepted, "200",
                          std::string(unitsWordFor(request.units))};
    if (text == &request.latitude) alone.latitude = **text;
    if (text == &request.elevation) alone.elevation = **text;
    if (text == &request.windSensorHeight) alone.windSensorHeight = **text;
    if (auto refused = siteTextProblem(alone)) return std::pair{std::string(option), *refused};
  }
  return std::nullopt;
}

std::optional<std::string> existsAlready(Disk& disk, const std::string& file) {
  if (auto refused = newSiteNameProblem(siteNameOf(file))) return refused;
  // A site in another letter case is the same site, as on the screens.
  try {
    if (const std::optional<std::string> there = disk.existingPath(file)) {
      // Only a link that points nowhere has a name and no file.
      if (!disk.identify(*there)) {
        return "a link of that name points nowhere; --create makes a site only where no file "
               "or link has its name";
      }
      return kExistsAlready;
    }
  } catch (const Failure& failure) {
    return failureText(failure);
  }
  return std::nullopt;
}

// A forecast's wind at another height than the site's sensor is taken to the sensor's height
// by the FAO-56 logarithmic wind profile, and said.
std::optional<WindScaling> windToSensor(const ForecastReader& reader, const LoadedSite& site,
                                        const std::string& forecastName,
                                        const Complaint& complain) {
  const std::optional<double> height = reader.headerWindHeight();
  if (!height) return std::nullopt;
  const Unit unit = *deliveredUnit(ForecastField::WindHeight, site.units);
  const double centimetres = convertUnit(*height, unit, Unit::Centimetres);
  // Within the rounding of a height typed in whole inches.
  constexpr double kSameHeightCentimetres = 1.27;
  if (std::fabs(centimetres - site.values.windSensorHeight) <= kSameHeightCentimetres) {
    return std::nullopt;
  }
  constexpr double kCentimetresPerMetre = 100.0;
  const double factor = windProfileFactor(centimetres / kCentimetresPerMetre,
                                          site.values.windSensorHeight / kCentimetresPerMetre);
  const std::string symbol(unitSymbol(unit));
  complain.note(
      forecastName,
      "the wind header \"" + echoedText(reader.columns().column(ForecastField::Wind)->header) +
          "\" is at " + wholeNumberText(*height) + " " + symbol +
          "; the site's wind sensor is at " + site.description.windSensorHeight + " " + symbol +
          ", so the wind is converted from " + wholeNumberText(*height) + " " + symbol + " to " +
          site.description.windSensorHeight + " " + symbol +
          " by the FAO-56 logarithmic wind profile (x " + fixedFormat(factor, "#.###") + ")");
  return WindScaling{factor, site.units};
}

}  // namespace

int runImport(const ImportRequest& given, Disk& disk, std::istream& in, std::ostream& out,
              std::ostream& err) {
  ImportRequest request = given;
  const Complaint complain{err};
  const std::string file = siteFileOf(request.site);

  LoadedSite site;
  if (request.create) {
    if (auto refused = refusedOption(request)) {
      return complain.about(refused->first, refused->second, kExitUsage);
    }
    if (auto problem = existsAlready(disk, file)) return complain.about(request.site, *problem);
    site.units = request.units;
  } else {
    SiteReading reading = readSite(disk, siteFileOnDisk(disk, file));
    if (!reading.site) return complain.about(request.site, reading.problem);
    site = std::move(*reading.site);
  }

  // Made before the site is saved, so that a report that cannot be written leaves the site
  // as it was.
  ReportOutput written(disk, out, request.output);
  if (written.isOutput(site.version)) return complain.outputIsInput(written.name(), request.site);
  if (written.failure()) {
    return complain.about(written.name(), "cannot be written: " + failureText(*written.failure()) +
                                              "; nothing written");
  }

  const bool fromInput = isStandardInput(request.forecast);
  const std::string forecastName = fromInput ? kStandardInputName : request.forecast;
  std::istringstream fromFile;
  if (!fromInput) {
    try {
      FileContents forecastFile = disk.readFileUpTo(request.forecast, kForecastByteLimit);
      if (written.isOutput(forecastFile.identity)) {
        return complain.outputIsInput(written.name(), request.forecast);
      }
      fromFile.str(std::move(forecastFile.bytes));
    } catch (const Failure& failure) {
      if (failure.code == FailureCode::OutOfStringSpace) {
        return complain.about(forecastName, "the forecast goes on beyond " +
                                                byteSizeText(kForecastByteLimit) +
                                                "; a forecast is a few kilobytes");
      }
      return complain.about(forecastName, failureText(failure));
    }
  }
  std::streambuf* const source = fromInput ? in.rdbuf() : fromFile.rdbuf();
  Utf16Decoding decoding(*source);
  std::istream decoded(&decoding);
  ForecastReader reader(decoded,
                        {site.units, request.columns, request.slashDates, kForecastByteLimit});
  if (auto problem = reader.findHeader()) return complain.at(forecastName, *problem);
  for (const std::string& note : reader.columns().notes)
    complain.note(forecastName, note);

  if (request.create) {
    if (auto missing = completeFromForecast(request, reader, forecastName, complain)) {
      if (const auto* problem = std::get_if<InputProblem>(&*missing)) {
        return complain.at(forecastName, *problem);
      }
      return complain.about(request.site, std::get<std::string>(*missing), kExitUsage);
    }
    if (auto problem = newSite(request, file, site)) return complain.about(request.site, *problem);
  }
  const std::optional<WindScaling> wind = windToSensor(reader, site, forecastName, complain);

  ImportedForecast forecast = importForecast(reader, wind);
  if (forecast.problem) return complain.at(forecastName, *forecast.problem);
  if (auto unused = reader.columns().notUsedNote(kImportUsedFields))
    complain.note(forecastName, *unused);
  for (const std::string& note : forecast.passedOver)
    complain.note(forecastName, note);
  if (forecast.rowCount == 0 && !request.allowEmpty) {
    return complain.about(forecastName,
                          "the forecast has no rows, and importing it would empty the table; "
                          "nothing written (--allow-empty empties it)");
  }
  for (const InputProblem& gap : forecast.notes)
    complain.note(forecastName, "line " + std::to_string(gap.line) + ": " + gap.message);
  if (forecast.rowsLeftOut > 0) {
    complain.note(forecastName, "the first " + std::to_string(ForecastTable::kRowCount) +
                                    " rows are taken; " + std::to_string(forecast.rowsLeftOut) +
                                    (forecast.rowsLeftOut == 1 ? " row" : " rows") +
                                    " after them left out");
  }
  site.table = forecast.table;
  site.computeAllRows();
  try {
    if (request.create) {
      // Only where nothing has the name, a link included.
      const FileIdentity made = createSiteFile(disk, site.file, site.description, site.table);
      // The new site is no place for its report.
      if (written.replaces(made)) {
        return complain.about(written.name(),
                              "--output names the new site's file; the site " + request.site +
                                  " was saved, the report was not",
                              kExitSavedNotReported);
      }
    } else if (!saveSiteFile(disk, site.file, site.description, site.table, site.version).written) {
      // Another program (a SOLVEK on the screens, a second import) saved the
      // site since it was read: its version is not written over.
      return complain.about(request.site,
                            "changed by another program while importing; nothing "
                            "written");
    }
  } catch (const Failure& failure) {
    if (failure.code == FailureCode::FileAlreadyExists) {
      return complain.about(request.site, kExistsAlready);
    }
    return complain.about(request.site, "cannot be written: " + failureText(failure));
  }
  written.stream() << report({site}, request.format);
  if (const std::optional<Failure> failure = written.complete()) {
    return complain.about(written.name(),
                          "cannot be written: " + failureText(*failure) + "; the site " +
                              request.site + " was saved, the report was not",
                          kExitSavedNotReported);
  }
  return kExitSuccess;
}

}  // namespace solvek

#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "cli/commands.hpp"
#include "cli/forecast_values.hpp"
#include "core/ascii.hpp"

namespace solvek {

namespace {

constexpr const char* kVersion = "solvek " SOLVEK_VERSION_TEXT;

constexpr const char* kSynopsis =
    "usage: solvek                        the full-screen program, on a terminal\n"
    "       solvek eto [--format text|csv|json] [--output FILE] [--files-from LIST|-]\n"
    "                  SITE|DIR...\n"
    "       solvek import [--format text|csv|json] [--output FILE]\n"
    "                     [--column FIELD=HEADER]... [--unit FIELD=UNIT]...\n"
    "                     [--date-format MM/DD/YYYY|DD/MM/YYYY] [--allow-empty]\n"
    "                     SITE [FORECAST]\n"
    "       solvek import --create --units english|metric [--latitude L]\n"
    "                     [--elevation E] [--wind-height W] [the options above]\n"
    "                     SITE [FORECAST]\n"
    "       solvek --help | --version\n";

constexpr const char* kDetails =
    "\n"
    "eto     prints each site and its forecast with the Penman, Hargreaves and\n"
    "        FAO-56 ETo of every day, as opening the site computes them.\n"
    "        A directory DIR stands for every site file in it, in byte order of\n"
    "        name; --files-from reads more paths from LIST, one a line (- is\n"
    "        standard input). Each site is printed as it is read.\n"
    "import  puts a forecast table (CSV: comma, semicolon or tab) into the site:\n"
    "        FORECAST, or standard input when it is - or absent. Lines above the\n"
    "        header are skipped; a metadata block there may give --create its\n"
    "        latitude and elevation (metres unless its key names a unit). The\n"
    "        header names a date (YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY) or month and\n"
    "        day, and the columns, known by their words in any order:\n"
    "          tmax, tmin   daily maximum and minimum air temperature:\n"
    "                       English °F, metric °C\n"
    "          rhmax, rhmin daily maximum and minimum relative humidity: %\n"
    "          wind         the day's mean wind speed at the site's sensor height:\n"
    "                       English mph, metric m/s (most forecasts give it at\n"
    "                       10 m; a header such as wind_speed_10m says so)\n"
    "          cloud        cloud cover: % of the sky\n"
    "        A unit in the header, as \"wind (km/h)\", or given by --unit is\n"
    "        converted into the site's: °C, °F, K; m/s, km/h, mph, kn (1 km/h =\n"
    "        1/3.6 m/s, 1 mph = 0.44704 m/s, 1 kn = 0.514444 m/s); %, octas (8 =\n"
    "        100 %), 0-1. A column without a unit is in the site's units. An empty\n"
    "        field or -99 is an empty cell; every value must be one the spreadsheet\n"
    "        accepts. The first 12 rows replace the site's table (a note says how\n"
    "        many more were left out), ETo is computed, the site file is saved and\n"
    "        printed. On any error nothing is written.\n"
    "\n"
    "SITE and FORECAST are paths of this system, from the current directory\n"
    "(../DAVIS.KTD is the parent's), names in UTF-8 as typed. A bare NAME is\n"
    "NAME.KTD in the current directory; a site file's own name is found\n"
    "whatever its letter case, as the screens find it.\n"
    "\n"
    "--format text|csv|json   how sites are printed (text by default)\n"
    "--output FILE            the report into FILE, replaced only by a run that\n"
    "                         succeeds\n"
    "--column FIELD=HEADER    the column of a field whose header is not known;\n"
    "                         FIELD: date, month, day, tmax, tmin, rhmax, rhmin,\n"
    "                         wind, cloud\n"
    "--unit FIELD=UNIT        the unit of a column whose header names none\n"
    "--date-format DD/MM/YYYY dates with slashes are day first (MM/DD/YYYY by\n"
    "                         default)\n"
    "--allow-empty            a forecast without rows empties the table\n"
    "--create                 makes a new site; it must not exist\n"
    "--units english|metric   the new site's units\n"
    "--latitude L             degrees, north positive (-33.9 for 33.9 S)\n"
    "--elevation E            feet (english) or metres (metric)\n"
    "--wind-height W          wind sensor height, inches (english) or centimetres\n"
    "                         (metric); from a wind header's height when not given\n"
    "--help, --version        this text; the version\n"
    "\n"
    "Exit status: 0 done; 1 a site or a forecast could not be used; 2 a wrong\n"
    "command line. Without arguments SOLVEK runs full-screen. See solvek(1).\n";

constexpr const char* kTryHelp = "Try 'solvek --help'.\n";

const std::map<std::string, ReportFormat> kFormats{
    {"text", ReportFormat::Text}, {"csv", ReportFormat::Csv}, {"json", ReportFormat::Json}};
const std::map<std::string, std::string> kUnitsWords{{"english", "English"}, {"metric", "metric"}};

const std::map<std::string, SlashDates> kDateFormats{{"MM/DD/YYYY", SlashDates::MonthFirst},
                                                     {"DD/MM/YYYY", SlashDates::DayFirst}};

const std::vector<std::string> kCommands{"eto", "import"};

constexpr const char* kLatitudeForm = "degrees, north positive, such as 38.5 or -33.9";
constexpr const char* kElevationForm = "feet or metres by --units, such as 60 or 1200";
constexpr const char* kWindHeightForm = "inches or centimetres by --units, such as 79 or 200";

// A site value given on the command line, taken only as a plain number.
struct SiteNumberOption {
  CLI::Option* option;
  const std::string& text;
  std::optional<std::string>* target;
  const char* form;
};
const std::vector<std::string> kOwnOptions{"-h", "--help", "--version"};

template <class Value>
std::vector<std::string> namesOf(const std::map<std::string, Value>& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const auto& [name, _] : table)
    names.push_back(name);
  return names;
}

void addFormatOption(CLI::App& command, std::string& format) {
  command.add_option("--format", format)->check(CLI::IsMember(namesOf(kFormats)));
}

// What is wrong with the first word, when it names neither a command nor
// one of the program's own options.
std::optional<std::string> firstWordProblem(const std::string& first) {
  const bool option = first.starts_with('-');
  const auto& known = option ? kOwnOptions : kCommands;
  if (std::find(known.begin(), known.end(), first) != known.end()) return std::nullopt;
  return (option ? "unknown option " : "unknown command ") + first;
}

int usageError(const std::string& problem, std::ostream& err) {
  err << kMessagePrefix << problem << '\n' << kSynopsis << kTryHelp;
  return kExitUsage;
}

}  // namespace

int runCommandLine(std::vector<std::string> arguments, Disk& disk, std::istream& in,
                   std::ostream& out, std::ostream& err) {
  if (!arguments.empty()) {
    if (const auto problem = firstWordProblem(arguments.front())) {
      return usageError(*problem, err);
    }
  }
  CLI::App app("SOLVEK: reference evapotranspiration from a daily forecast", "solvek");
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1, 1);

  EtoRequest etoRequest;
  std::string format = "text";
  std::string output;
  CLI::App* eto = app.add_subcommand("eto", "print sites with their ETo");
  addFormatOption(*eto, format);
  eto->add_option("--output", output);
  eto->add_option("--files-from", etoRequest.filesFrom);
  eto->add_option("SITE", etoRequest.sites);

  ImportRequest request;
  std::string latitude;
  std::string elevation;
  std::string windHeight;
  std::vector<std::string> columns;
  std::vector<std::string> units;
  std::string dateFormat;
  CLI::App* import = app.add_subcommand("import", "put a forecast into a site");
  addFormatOption(*import, format);
  import->add_option("--output", output);
  CLI::Option* create = import->add_flag("--create", request.create);
  CLI::Option* latitudeOption = import->add_option("--latitude", latitude)->needs(create);
  CLI::Option* elevationOption = import->add_option("--elevation", elevation)->needs(create);
  CLI::Option* windOption = import->add_option("--wind-height", windHeight)->needs(create);
  CLI::Option* unitsOption = import->add_option("--units", request.unitsWord)
                                 ->check(CLI::IsMember(namesOf(kUnitsWords), CLI::ignore_case))
                                 ->needs(create);
  create->needs(unitsOption);
  import->add_option("--column", columns);
  import->add_option("--unit", units);
  import->add_option("--date-format", dateFormat)->check(CLI::IsMember(namesOf(kDateFormats)));
  import->add_flag("--allow-empty", request.allowEmpty);
  import->add_option("SITE", request.site)->required();
  import->add_option("FORECAST", request.forecast);

  // CLI11 takes the arguments last first; turned in place, so that tens of
  // thousands of SITEs are not copied once more for it.
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    out << kSynopsis << kDetails;
    return kExitSuccess;
  } catch (const CLI::CallForAllHelp&) {
    out << kSynopsis << kDetails;
    return kExitSuccess;
  } catch (const CLI::CallForVersion&) {
    out << kVersion << '\n';
    return kExitSuccess;
  } catch (const CLI::ParseError& error) {
    return usageError(error.what(), err);
  }

  const ReportFormat chosen = kFormats.at(format);
  std::optional<std::string> outputFile;
  if (!output.empty()) outputFile = output;
  if (eto->parsed()) {
    if (etoRequest.sites.empty() && etoRequest.filesFrom.empty()) {
      return usageError("eto needs a SITE, a directory or --files-from", err);
    }
    etoRequest.format = chosen;
    etoRequest.output = outputFile;
    return runEto(etoRequest, disk, in, out, err);
  }
  request.format = chosen;
  request.output = outputFile;
  for (const SiteNumberOption& option :
       {SiteNumberOption{latitudeOption, latitude, &request.latitude, kLatitudeForm},
        SiteNumberOption{elevationOption, elevation, &request.elevation, kElevationForm},
        SiteNumberOption{windOption, windHeight, &request.windSensorHeight, kWindHeightForm}}) {
    if (option.option->count() == 0) continue;
    if (!isDecimalNumber(option.text, false)) {
      return usageError(option.option->get_name() + " \"" + echoedText(option.text) +
                            "\" is not a plain decimal number: " + option.form,
                        err);
    }
    *option.target = option.text;
  }
  for (const std::string& column : columns) {
    if (auto problem = addColumnChoice(request.columns, column)) return usageError(*problem, err);
  }
  for (const std::string& unit : units) {
    if (auto problem = addUnitChoice(request.columns, unit)) return usageError(*problem, err);
  }
  if (!dateFormat.empty()) request.slashDates = kDateFormats.at(dateFormat);
  if (request.create) {
    std::string& word = request.unitsWord;
    word = kUnitsWords.at(lowerAscii(word));
  }
  return runImport(request, disk, in, out, err);
}

}  // namespace solvek

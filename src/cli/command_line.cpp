/*
 * Turns the words of the command line into a request for one of four commands, runs it and returns
 * its exit status. The first word is checked by hand, and help or version given alone is answered
 * before the CLI11 parser is built. Otherwise the options are bound to local variables, which the
 * parse fills. What the parser cannot judge is then checked: plain numbers, column and unit
 * choices, and a missing SITE. Wrong usage ends in usageError, which prints to the error stream
 * and gives the usage status.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <thread>

#include "cli/batch_command.hpp"
#include "cli/commands.hpp"
#include "cli/grid_command.hpp"
#include "cli/table_options.hpp"
#include "core/ascii.hpp"
#include "forecast_input/forecast_values.hpp"

namespace solvek {

namespace {

// The macro must expand to a string literal, since the two are joined at compile time. The same
// text answers --version and goes into the grid request.
constexpr const char* kVersion = "solvek " SOLVEK_VERSION_TEXT;

// Kept by hand, not generated from the parser: an option added below appears here only if it is
// written in. Help prints it to the output, and a usage error prints it to the error stream.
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
    "       solvek batch [--format csv|json] [--output FILE] [--units english|metric]\n"
    "                    [--latitude L] [--elevation E] [--wind-height W] [--jobs N]\n"
    "                    [--part N] [--column FIELD=HEADER]... [--unit FIELD=UNIT]...\n"
    "                    [--date-format MM/DD/YYYY|DD/MM/YYYY] [--allow-empty]\n"
    "                    [FORECAST]\n"
    "       solvek grid [--output FILE.nc] [--jobs N] [--deflate N]\n"
    "                   [--variable FIELD=NAME]... [--unit FIELD=UNIT]...\n"
    "                   [--elevation NAME|FILE.nc] [--wind-height H] INPUT.nc...\n"
    "       solvek --help | --version\n";

// Printed after the synopsis by help alone; a usage error leaves it out and points to --help, so
// that the problem stays in sight. The defaults and option names told here repeat those set in
// runCommandLine and must be changed together with them.
constexpr const char* kDetails =
    "\n"
    "eto     prints each site and its forecast with the Penman, Hargreaves and\n"
    "        FAO-56 ETo of every day, as opening the site computes them.\n"
    "        A directory DIR stands for every site file in it, in byte order of\n"
    "        name; --files-from reads more paths from LIST, one a line (- is\n"
    "        standard input); a NUL byte or a line longer than any path ends\n"
    "        it, refused by its number. Each site is printed as it is read.\n"
    "import  puts a forecast table (CSV: comma, semicolon or tab) into the site:\n"
    "        FORECAST, or standard input when it is - or absent. Lines above the\n"
    "        header are skipped; a metadata block there may give --create its\n"
    "        latitude and elevation (metres unless its key names a unit). The\n"
    "        header names a date (YYYY-MM-DD, YYYYMMDD, either with a time after it,\n"
    "        DD/MM/YYYY, MM/DD/YYYY, DD.MM.YYYY) or month and day, and the columns,\n"
    "        known by their words in any order:\n"
    "          tmax, tmin   daily maximum and minimum air temperature:\n"
    "                       English °F, metric °C\n"
    "          rhmax, rhmin daily maximum and minimum relative humidity: %\n"
    "          wind         the day's mean wind speed: English mph, metric m/s\n"
    "          cloud        cloud cover: % of the sky\n"
    "        The rows are a run of days: slashed dates are read the way that makes\n"
    "        them consecutive, else --date-format says; a day repeated or going\n"
    "        back is refused, naming both lines; a day missing is noted. A wind\n"
    "        header's height (wind_speed_10m) is converted to the site's sensor\n"
    "        height by the FAO-56 logarithmic wind profile, with a note. A daily\n"
    "        maximum or gust is the wind only when named by --column.\n"
    "        A unit in the header, as \"wind (km/h)\", or given by --unit is\n"
    "        converted into the site's: °C, °F, K; m/s, km/h, mph, kn (1 km/h =\n"
    "        1/3.6 m/s, 1 mph = 0.44704 m/s, 1 kn = 0.514444 m/s); %, octas (8 =\n"
    "        100 %), 0-1. A column without a unit is in the site's units; unit\n"
    "        words SOLVEK does not know, and a cloud column of values all within\n"
    "        0 to 1, stop the import until --unit says. An empty field, -99 and\n"
    "        -9999, -999, -99.9, --, NA, NaN, M are an empty cell; every value must\n"
    "        be one the spreadsheet accepts. Columns not used are named in a note.\n"
    "        A file that is not UTF-8 is read as Windows-1252; UTF-16 with a\n"
    "        byte-order mark is decoded. The first 12 rows replace the site's\n"
    "        table (a note says how many more were left out), ETo is computed,\n"
    "        the site file is saved and printed. On any error nothing is written.\n"
    "batch   computes ETo for every row of a table of many sites and days, one\n"
    "        line out per row in input order; reads no site file and writes none.\n"
    "        Columns as for import, and: site (or station, id, point; any text),\n"
    "        latitude, elevation, wind_height (else --latitude, --elevation and\n"
    "        --wind-height for every row), rs (measured solar radiation, MJ/m2/day;\n"
    "        W/m2 and langley/day converted when the header says so) and sunshine\n"
    "        (hours). FAO-56 takes its radiation from rs, else sunshine, else cloud.\n"
    "        A row that cannot be computed is printed as invalid with its reason;\n"
    "        the others still are. A row with its day and temperatures alone is\n"
    "        partial: Hargreaves only. A site's rows are a run of days, as in\n"
    "        import; a wind header's height stands for --wind-height.\n"
    "        Output: CSV, or JSON Lines with --format json;\n"
    "        --output FILE puts the file in place once the whole table is done.\n"
    "        A table without rows is refused unless --allow-empty.\n"
    "        --units is that of the output and of columns naming no unit (English\n"
    "        by default); --jobs N computes on N threads (all processors by\n"
    "        default); --part N is the N-th part of a table split by lines, as GNU\n"
    "        parallel's {#}: only part 1 prints the CSV header. Humidity may\n"
    "        also come as rhmean (the day's mean, %) or tdew (the dew point) where\n"
    "        there is no rhmax and rhmin.\n"
    "grid    computes the ETo of every cell and day of daily fields in NetCDF\n"
    "        (one file or several on the same grid) into a NetCDF-4 file, each\n"
    "        cell as batch computes a row of the same values in metric units.\n"
    "        Variables are found by CF standard_name and cell_methods, then by\n"
    "        common names (tasmax, tmmx, tx; rmax, hurs, d2m; sfcWind, vs, u10\n"
    "        and v10; rsds, srad, ssrd; clt, tcc; sund; orog, elevation), or\n"
    "        named by --variable FIELD=NAME, FIELD one of tmax, tmin, rhmax,\n"
    "        rhmin, rhmean, tdew, wind, uwind, vwind, cloud, rs, sunshine,\n"
    "        elevation. Units come from each variable's units attribute (K,\n"
    "        degC, %, 1, m s-1, W m-2, J m-2, MJ m-2, s ...) or --unit FIELD=UNIT.\n"
    "        Latitude comes from the latitude coordinate, elevation from a\n"
    "        variable of the inputs or of --elevation FILE.nc, the wind height\n"
    "        from the wind's height coordinate or --wind-height H (metres).\n"
    "        Output (--output, eto.nc by default): eto_fao56, eto_penman and\n"
    "        eto_hargreaves in mm/day and radiation_source, on the input's grid\n"
    "        and days, put in place only when complete; --deflate N compresses\n"
    "        at zlib level N (0 none, 1 by default); --jobs N computes on N\n"
    "        threads (all processors by default).\n"
    "\n"
    "SITE and FORECAST are paths of this system, from the current directory\n"
    "(../DAVIS.KTD is the parent's), names in UTF-8 as typed. A bare NAME is\n"
    "NAME.KTD in the current directory, and ../NAME is ../NAME.KTD: a last name\n"
    "without extension is the site's file. A site file's own name is found\n"
    "whatever its letter case, as the screens find it. A save that waits for\n"
    "another run's lock says so after 1 s and gives up after 30 s.\n"
    "\n"
    "--format text|csv|json   how sites are printed (text by default)\n"
    "--output FILE            the report into FILE, replaced only by a run that\n"
    "                         succeeds; never a file the run reads\n"
    "--column FIELD=HEADER    the column of a field whose header is not known;\n"
    "                         FIELD: date, month, day, tmax, tmin, rhmax, rhmin,\n"
    "                         wind, cloud; for batch also site, latitude,\n"
    "                         elevation, wind_height, rs, sunshine\n"
    "--unit FIELD=UNIT        the unit of a column whose header names none\n"
    "                         (each of the two takes one value: repeat it)\n"
    "--date-format DD/MM/YYYY dates with slashes are day first (MM/DD/YYYY:\n"
    "                         month first; by default as the days run)\n"
    "--allow-empty            a forecast without rows empties the table (import),\n"
    "                         a table without rows prints its header (batch)\n"
    "--create                 makes a new site; it must not exist\n"
    "--units english|metric   the new site's units\n"
    "--latitude L             degrees, north positive (-33.9 for 33.9 S)\n"
    "--elevation E            feet (english) or metres (metric)\n"
    "--wind-height W          wind sensor height, inches (english) or centimetres\n"
    "                         (metric); from a wind header's height when not given\n"
    "--help, --version        this text; the version\n"
    "\n"
    "Options go before, between or after SITE and FORECAST; --unit=wind=mph is\n"
    "--unit wind=mph; -- ends them. A problem of the forecast is printed as\n"
    "FILE:LINE:COLUMN: with a way out.\n"
    "\n"
    "Exit status: 0 done; 1 a site or a forecast could not be used, or the report\n"
    "could not be written whole; 2 a wrong command line, an option's value\n"
    "included, or --output naming a file the run reads; 3 an internal fault; 4\n"
    "import saved the site but could not write its report. Without arguments\n"
    "SOLVEK runs full-screen. See solvek(1).\n";

constexpr const char* kTryHelp = "Try 'solvek --help'.\n";

// The keys serve twice: they are the words the parser accepts and the ones looked up with at()
// after the parse. As both use one table, an accepted word is always found.
const std::map<std::string, ReportFormat> kFormats{
    {"text", ReportFormat::Text}, {"csv", ReportFormat::Csv}, {"json", ReportFormat::Json}};
// The keys must be lower case. The parser accepts these words in any letter case, so they are
// lowered before the lookup: \"Metric\" passes the check and is found as \"metric\".
const std::map<std::string, UnitSystem> kUnitSystems{{"english", UnitSystem::English},
                                                     {"metric", UnitSystem::Metric}};

// Matched exactly as written, so \"dd/mm/yyyy\" is refused by the parser.
const std::map<std::string, SlashDates> kDateFormats{{"MM/DD/YYYY", SlashDates::MonthFirst},
                                                     {"DD/MM/YYYY", SlashDates::DayFirst}};

// A table apart from kFormats because batch has no text form; \"--format text\" is thus refused
// for batch during the parse.
const std::map<std::string, BatchFormat> kBatchFormats{{"csv", BatchFormat::Csv},
                                                       {"json", BatchFormat::Json}};

// These must match the names given to add_subcommand. A command added there but not here would be
// turned away by firstWordProblem before the parser sees it.
const std::vector<std::string> kCommands{"eto", "import", "batch", "grid"};

// The most threads a run may ask for: far beyond any machine, short of exhausting one.
constexpr unsigned kMostJobs = 1024;

// This and the next two texts end the message of takeSiteNumbers, after \"is not a plain decimal
// number: \", so each reads as a description with examples.
constexpr const char* kLatitudeForm = "degrees, north positive, such as 38.5 or -33.9";
constexpr const char* kElevationForm = "feet or metres by --units, such as 60 or 1200";
constexpr const char* kWindHeightForm = "inches or centimetres by --units, such as 79 or 200";

// A site value given on the command line, taken only as a plain number.
struct SiteNumberOption {
  // Must not be null: it is asked whether the option was given, and for the name to print.
  CLI::Option* option;
  // Refers to the string the parser fills, so it is to be read only after the parse.
  const std::string& text;
  // Left untouched when the option is absent, so that the command can tell \"not given\" from a
  // value.
  std::optional<std::string>* target;
  const char* form;
};
// The only options that may be the first word. An option of a command has to follow the command's
// name.
const std::vector<std::string> kOwnOptions{"-h", "--help", "--version"};

// The names come in the map's sorted order, not the order written in the table: csv, json, text
// for kFormats.
template <class Value>
std::vector<std::string> namesOf(const std::map<std::string, Value>& table) {
  std::vector<std::string> names;
  names.reserve(table.size());
  for (const auto& [name, _] : table)
    names.push_back(name);
  return names;
}

// Called for eto and import with the same string. They can share it because a run has exactly one
// command, and the string keeps its initial \"text\" when the option is absent.
void addFormatOption(CLI::App& command, std::string& format) {
  command.add_option("--format", format)->check(CLI::IsMember(namesOf(kFormats)));
}

unsigned processorCount() {
  // The library may answer 0 when it cannot tell the count, which becomes 1 here. The upper end is
  // the one --jobs has, so a default is never beyond what could be asked for: 2000 processors give
  // 1024.
  return std::clamp(std::thread::hardware_concurrency(), 1U, kMostJobs);
}

// The site values given, each a plain number, or why one is not.
std::optional<std::string> takeSiteNumbers(std::initializer_list<SiteNumberOption> options) {
  // Stops at the first bad number. Targets filled before it keep their values, so the request must
  // not be run after a problem is returned; the callers end with a usage error.
  for (const SiteNumberOption& option : options) {
    // Goes by the count and not by an empty text, so a value given as an empty string still
    // reaches the number check.
    if (option.option->count() == 0) continue;
    if (!isDecimalNumber(option.text, false)) {
      return option.option->get_name() + " \"" + echoedText(option.text) +
             "\" is not a plain decimal number: " + option.form;
    }
    *option.target = option.text;
  }
  return std::nullopt;
}

// The options import and batch share: how the table's columns and dates are read.
struct TableOptions {
  // FIELD=HEADER pairs as typed; they are split and judged only in takeTableOptions, after the
  // parse.
  std::vector<std::string> columns;
  std::vector<std::string> units;
  // Empty means not given, in which case the order of day and month is left open.
  std::string dateFormat;
};

void addTableOptions(CLI::App& command, TableOptions& options) {
  // One value to each, however often given: "--unit wind=mph SITE FILE" leaves SITE and FILE
  // to the positionals.
  command.add_option("--column", options.columns)->allow_extra_args(false);
  command.add_option("--unit", options.units)->allow_extra_args(false);
  // The parser refuses any word outside the table, so the later lookup with at() cannot fail.
  command.add_option("--date-format", options.dateFormat)
      ->check(CLI::IsMember(namesOf(kDateFormats)));
}

// The table options taken, or why they cannot be.
std::optional<std::string> takeTableOptions(const TableOptions& options, ColumnChoices& choices,
                                            std::optional<SlashDates>& slashDates) {
  // Columns go before units, each in the order typed, and the first refusal is the one reported.
  // Choices added before it remain in the caller's object, which is then not used.
  for (const std::string& column : options.columns) {
    if (auto problem = addColumnChoice(choices, column)) return problem;
  }
  for (const std::string& unit : options.units) {
    if (auto problem = addUnitChoice(choices, unit)) return problem;
  }
  // Set only when the option was given; otherwise the optional stays as the caller made it.
  if (!options.dateFormat.empty()) slashDates = kDateFormats.at(options.dateFormat);
  return std::nullopt;
}

// What is wrong with the first word, when it names neither a command nor
// one of the program's own options.
std::optional<std::string> firstWordProblem(const std::string& first) {
  // The leading dash decides which list is searched and which message is given: \"solvek --format
  // csv eto\" reports \"unknown option --format\", while \"solvek eot\" reports \"unknown command
  // eot\".
  const bool option = first.starts_with('-');
  const auto& known = option ? kOwnOptions : kCommands;
  if (std::find(known.begin(), known.end(), first) != known.end()) return std::nullopt;
  return (option ? "unknown option " : "unknown command ") + first;
}

// Returns the status as well as printing, so that a caller can end the run in one statement. It
// writes to the error stream alone, which keeps the message out of a report sent to the output.
int usageError(const std::string& problem, std::ostream& err) {
  err << kMessagePrefix << problem << '\n' << kSynopsis << kTryHelp;
  return kExitUsage;
}

}  // namespace

// Expects the words without the program's name, the command first. They are taken by value because
// they are reversed in place and then handed to the parser. The steps run in a fixed order: first
// word, lone help or version, parser set-up, parse, then the one command that was named.
int runCommandLine(std::vector<std::string> arguments, Disk& disk, std::istream& in,
                   std::ostream& out, std::ostream& err) {
  // An empty list passes this check and is refused by the parser, which requires a command.
  if (!arguments.empty()) {
    if (const auto problem = firstWordProblem(arguments.front())) {
      return usageError(*problem, err);
    }
  }
  // The program's own options alone, as scripts give them, answered without
  // building the parser: the same text, at a fraction of the start-up.
  if (arguments.size() == 1 && arguments.front() == "--version") {
    out << kVersion << '\n';
    return kExitSuccess;
  }
  // Only a lone word is caught here. Help asked for after a command, as in \"solvek eto --help\",
  // goes through the parser and prints the same text from the handler below.
  if (arguments.size() == 1 && (arguments.front() == "--help" || arguments.front() == "-h")) {
    out << kSynopsis << kDetails;
    return kExitSuccess;
  }
  CLI::App app("SOLVEK: reference evapotranspiration from a daily forecast", "solvek");
  app.set_version_flag("--version", kVersion);
  // Exactly one command per run. The code after the parse depends on this: once grid, batch and
  // eto are ruled out, import is what remains.
  app.require_subcommand(1, 1);

  // The options below keep references to these locals and the parse writes through them, so each
  // must stay in scope until the parse is done.
  EtoRequest etoRequest;
  std::string format = "text";
  // Shared by eto and import, like the format; batch and grid write theirs straight into their own
  // requests.
  std::string output;
  CLI::App* eto = app.add_subcommand("eto", "print sites with their ETo");
  addFormatOption(*eto, format);
  eto->add_option("--output", output);
  eto->add_option("--files-from", etoRequest.filesFrom);
  // Not marked as required, since --files-from can supply the paths instead. That at least one of
  // the two is there is checked after the parse.
  eto->add_option("SITE", etoRequest.sites);

  ImportRequest request;
  // The three site values are kept as text so that takeSiteNumbers can judge their form and quote
  // them in its message.
  std::string latitude;
  std::string elevation;
  std::string windHeight;
  TableOptions importTable;
  CLI::App* import = app.add_subcommand("import", "put a forecast into a site");
  addFormatOption(*import, format);
  import->add_option("--output", output);
  // Its handle is kept because the site options below depend on it: they describe a new site, and
  // the parser refuses them without --create.
  CLI::Option* create = import->add_flag("--create", request.create);
  CLI::Option* latitudeOption = import->add_option("--latitude", latitude)->needs(create);
  CLI::Option* elevationOption = import->add_option("--elevation", elevation)->needs(create);
  CLI::Option* windOption = import->add_option("--wind-height", windHeight)->needs(create);
  std::string importUnits;
  CLI::Option* unitsOption = import->add_option("--units", importUnits)
                                 ->check(CLI::IsMember(namesOf(kUnitSystems), CLI::ignore_case))
                                 ->needs(create);
  // Together with the needs above, this makes --create and --units come as a pair or not at all. A
  // new site therefore always has its units named, and the lookup at the end relies on it.
  create->needs(unitsOption);
  addTableOptions(*import, importTable);
  import->add_flag("--allow-empty", request.allowEmpty);
  import->add_option("SITE", request.site)->required();
  import->add_option("FORECAST", request.forecast);

  BatchRequest batchRequest;
  std::string batchFormat = "csv";
  // The defaults must be keys of their tables, because they are looked up in the same way as a
  // typed word.
  std::string batchUnits = "english";
  TableOptions batchTable;
  CLI::App* batch = app.add_subcommand("batch", "compute every row of a table of many sites");
  batch->add_option("--format", batchFormat)->check(CLI::IsMember(namesOf(kBatchFormats)));
  batch->add_option("--output", batchRequest.output);
  batch->add_option("--units", batchUnits)
      ->check(CLI::IsMember(namesOf(kUnitSystems), CLI::ignore_case));
  std::string batchLatitude;
  std::string batchElevation;
  std::string batchWindHeight;
  // Unlike those of import, these do not depend on another option: batch makes no site, and the
  // values stand in for rows that have none of their own.
  CLI::Option* batchLatitudeOption = batch->add_option("--latitude", batchLatitude);
  CLI::Option* batchElevationOption = batch->add_option("--elevation", batchElevation);
  CLI::Option* batchWindOption = batch->add_option("--wind-height", batchWindHeight);
  addTableOptions(*batch, batchTable);
  // The handle is kept to learn after the parse whether a number was given; if not, the processor
  // count is used. A value of 0 or above 1024 is refused by the parser.
  CLI::Option* jobsOption =
      batch->add_option("--jobs", batchRequest.jobs)->check(CLI::Range(1U, kMostJobs));
  // Parts are counted from 1, so 0 is refused.
  batch->add_option("--part", batchRequest.part)->check(CLI::PositiveNumber);
  batch->add_flag("--allow-empty", batchRequest.allowEmpty);
  batch->add_option("FORECAST", batchRequest.forecast);

  GridRequest gridRequest;
  gridRequest.jobs = processorCount();
  gridRequest.version = kVersion;
  std::string gridElevation;
  std::string gridWindHeight;
  CLI::App* grid = app.add_subcommand("grid", "compute the ETo of a NetCDF grid");
  grid->add_option("--output", gridRequest.output);
  grid->add_option("--jobs", gridRequest.jobs)->check(CLI::Range(1U, kMostJobs));
  // Both ends are allowed, 0 for no compression and 9 for the most.
  grid->add_option("--deflate", gridRequest.deflate)->check(CLI::Range(0, 9));
  grid->add_option("--variable", gridRequest.variables);
  grid->add_option("--unit", gridRequest.units);
  // Taken as plain text, because it may be the name of a variable or of a file.
  CLI::Option* gridElevationOption = grid->add_option("--elevation", gridElevation);
  CLI::Option* gridWindOption = grid->add_option("--wind-height", gridWindHeight);
  grid->add_option("INPUT", gridRequest.inputs)->required();
  // Has to come before the words are reversed, or they would be joined backwards. They are joined
  // by single spaces without quotes: grid, a.nc, --jobs and 2 become \"solvek grid a.nc --jobs
  // 2\".
  if (!arguments.empty() && arguments.front() == "grid") {
    gridRequest.commandLine = "solvek";
    for (const std::string& argument : arguments)
      gridRequest.commandLine += " " + argument;
  }

  // CLI11 takes the arguments last first; turned in place, so that tens of
  // thousands of SITEs are not copied once more for it.
  std::reverse(arguments.begin(), arguments.end());
  // CLI11 reports help and version by throwing, and those types derive from ParseError. Their
  // handlers must stand before the general one, or a request for help would end as a usage error.
  try {
    // This overload expects the words in reverse and uses up the vector, so the arguments are not
    // to be read after it.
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
    // The parser's own message is passed on, in the same frame as the problems found by hand.
    return usageError(error.what(), err);
  }

  if (grid->parsed()) {
    // Copied only when given, so that otherwise the request keeps its initial state. The same
    // holds for the wind height.
    if (gridElevationOption->count() > 0) gridRequest.elevation = gridElevation;
    if (gridWindOption->count() > 0) gridRequest.windHeight = gridWindHeight;
    return runGrid(gridRequest, disk, err);
  }
  if (batch->parsed()) {
    // Counted only here: no other command pays for the look.
    if (jobsOption->count() == 0) batchRequest.jobs = processorCount();
    // Neither this lookup nor the next can throw: the word is either the default or one that
    // passed the parser's check.
    batchRequest.format = kBatchFormats.at(batchFormat);
    batchRequest.units = kUnitSystems.at(lowerAscii(batchUnits));
    // The numbers are judged before the columns and units, so with a fault in both the number is
    // the one reported. Nothing has been run at this point.
    if (auto problem =
            takeSiteNumbers({SiteNumberOption{batchLatitudeOption, batchLatitude,
                                              &batchRequest.latitude, kLatitudeForm},
                             SiteNumberOption{batchElevationOption, batchElevation,
                                              &batchRequest.elevation, kElevationForm},
                             SiteNumberOption{batchWindOption, batchWindHeight,
                                              &batchRequest.windSensorHeight, kWindHeightForm}})) {
      return usageError(*problem, err);
    }
    // Fills the request's columns and date order directly; after a problem they may be half
    // filled, and the request is dropped.
    if (auto problem =
            takeTableOptions(batchTable, batchRequest.columns, batchRequest.slashDates)) {
      return usageError(*problem, err);
    }
    return runBatch(batchRequest, disk, in, out, err);
  }
  // From here on only eto and import are left, the two commands that share the format and output
  // strings.
  const ReportFormat chosen = kFormats.at(format);
  std::optional<std::string> outputFile;
  // An output given as an empty string counts as not given.
  if (!output.empty()) outputFile = output;
  if (eto->parsed()) {
    // Checked by hand because the parser cannot express \"one or the other\" with the options as
    // they are declared above.
    if (etoRequest.sites.empty() && etoRequest.filesFrom.empty()) {
      return usageError("eto needs a SITE, a directory or --files-from", err);
    }
    etoRequest.format = chosen;
    etoRequest.output = outputFile;
    return runEto(etoRequest, disk, in, out, err);
  }
  // No test of import's own parsed state is needed: the parser let exactly one command through,
  // and the other three have returned.
  request.format = chosen;
  request.output = outputFile;
  // When --create is absent the parser has already refused these options, so all three are skipped
  // and the request's values stay empty.
  if (auto problem = takeSiteNumbers(
          {SiteNumberOption{latitudeOption, latitude, &request.latitude, kLatitudeForm},
           SiteNumberOption{elevationOption, elevation, &request.elevation, kElevationForm},
           SiteNumberOption{windOption, windHeight, &request.windSensorHeight, kWindHeightForm}})) {
    return usageError(*problem, err);
  }
  if (auto problem = takeTableOptions(importTable, request.columns, request.slashDates)) {
    return usageError(*problem, err);
  }
  // The condition is needed: without --create the units text is empty, which is no key of the
  // table, and at() would throw. With --create the parser has made sure that a unit system was
  // named.
  if (request.create) request.units = kUnitSystems.at(lowerAscii(importUnits));
  return runImport(request, disk, in, out, err);
}

}  // namespace solvek

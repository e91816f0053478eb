#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "cli/commands.hpp"
#include "core/ascii.hpp"

namespace solvek {

namespace {

constexpr const char* kVersion = "solvek " SOLVEK_VERSION_TEXT;

constexpr const char* kSynopsis =
    "usage: solvek                        the full-screen program, on a terminal\n"
    "       solvek eto [--format text|csv|json] [--files-from LIST|-] SITE|DIR...\n"
    "       solvek import [--format text|csv|json] SITE [FORECAST]\n"
    "       solvek import --create --latitude L --elevation E --wind-height W\n"
    "                     --units english|metric [--format text|csv|json] SITE [FORECAST]\n"
    "       solvek --help | --version\n";

constexpr const char* kDetails =
    "\n"
    "eto     prints each site and its forecast with the Penman and Hargreaves ETo\n"
    "        of every day, as opening the site computes them; writes nothing.\n"
    "        A directory DIR stands for every site file in it, in byte order of\n"
    "        name; --files-from reads more paths from LIST, one a line (- is\n"
    "        standard input). Each site is printed as it is read.\n"
    "import  puts a forecast from CSV into the site: FORECAST, or standard input\n"
    "        when it is - or absent. Its first line names the columns, in any\n"
    "        order: month and day, or date (YYYY-MM-DD), and tmax, tmin, rhmax,\n"
    "        rhmin, wind, cloud; other columns are ignored. Values are in the\n"
    "        site's units; an empty field or -99 is an empty cell; at most 12\n"
    "        rows. The rows replace the site's table, ETo is computed, the site\n"
    "        file is saved and printed. On any error nothing is written.\n"
    "        --create makes a new site from the values given.\n"
    "\n"
    "SITE and FORECAST are paths of this system, from the current directory\n"
    "(../DAVIS.KTD is the parent's), names in UTF-8 as typed. A bare NAME is\n"
    "NAME.KTD in the current directory; a site file's own name is found\n"
    "whatever its letter case, as the screens find it.\n"
    "\n"
    "--format text|csv|json  how sites are printed (text by default)\n"
    "--help, --version       this text; the version\n"
    "\n"
    "Exit status: 0 done; 1 a site or a forecast could not be used; 2 a wrong\n"
    "command line. Without arguments SOLVEK runs full-screen. See solvek(1).\n";

constexpr const char* kTryHelp = "Try 'solvek --help'.\n";

const std::map<std::string, ReportFormat> kFormats{
    {"text", ReportFormat::Text}, {"csv", ReportFormat::Csv}, {"json", ReportFormat::Json}};
const std::map<std::string, std::string> kUnitsWords{{"english", "English"}, {"metric", "metric"}};

const std::vector<std::string> kCommands{"eto", "import"};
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
  CLI::App* eto = app.add_subcommand("eto", "print sites with their ETo");
  addFormatOption(*eto, format);
  eto->add_option("--files-from", etoRequest.filesFrom);
  eto->add_option("SITE", etoRequest.sites);

  ImportRequest request;
  CLI::App* import = app.add_subcommand("import", "put a forecast into a site");
  addFormatOption(*import, format);
  CLI::Option* create = import->add_flag("--create", request.create);
  import->add_option("--latitude", request.latitude)->needs(create);
  import->add_option("--elevation", request.elevation)->needs(create);
  import->add_option("--wind-height", request.windSensorHeight)->needs(create);
  CLI::Option* units = import->add_option("--units", request.unitsWord)
                           ->check(CLI::IsMember(namesOf(kUnitsWords), CLI::ignore_case))
                           ->needs(create);
  create->needs(units);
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
  if (eto->parsed()) {
    if (etoRequest.sites.empty() && etoRequest.filesFrom.empty()) {
      return usageError("eto needs a SITE, a directory or --files-from", err);
    }
    etoRequest.format = chosen;
    return runEto(etoRequest, disk, in, out, err);
  }
  request.format = chosen;
  if (request.create) {
    std::string& word = request.unitsWord;
    word = kUnitsWords.at(lowerAscii(word));
  }
  return runImport(request, disk, in, out, err);
}

}  // namespace solvek

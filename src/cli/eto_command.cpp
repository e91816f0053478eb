#include <istream>
#include <ostream>
#include <sstream>

#include "cli/commands.hpp"
#include "cli/complaint.hpp"
#include "cli/site_argument.hpp"
#include "core/failure.hpp"
#include "core/failure_text.hpp"
#include "model/loaded_site.hpp"
#include "reports/report_output.hpp"
#include "reports/site_report.hpp"

namespace solvek {

namespace {

// One run of `solvek eto`: each site printed as soon as it is read, so that
// memory holds one site whatever their number.
class EtoRun {
 public:
  EtoRun(ReportFormat format, Disk& disk, std::ostream& out, std::ostream& err)
      : disk_(disk), report_(format, out), err_(err) {}

  // A SITE, or a directory standing for every site file in it.
  void take(const std::string& argument) {
    const SiteArgument named = siteArgumentOnDisk(disk_, argument);
    if (!named.directory) {
      print(argument, named.path);
      return;
    }
    std::vector<DirectoryEntry> files;
    try {
      files = siteFilesIn(disk_, named.path);
    } catch (const Failure& failure) {
      complain(argument, failureText(failure));
      return;
    }
    const std::string below = pathBelow(named.path);
    for (const DirectoryEntry& entry : files) {
      const std::string file = below + entry.name;
      print(file, file);
    }
  }

  void complain(const std::string& subject, const std::string& problem) {
    status_ = Complaint{err_}.about(subject, problem);
  }

  void print(const std::string& subject, const std::string& file) {
    SiteReading reading = readSite(disk_, file);
    if (reading.site) {
      report_.add(*reading.site);
    } else {
      complain(subject, reading.problem);
    }
  }

  int finish() {
    report_.finish();
    return status_;
  }

 private:
  Disk& disk_;
  SiteReport report_;
  std::ostream& err_;
  int status_ = kExitSuccess;
};

// Every non-empty line of a list, without a CR before its line end.
template <class Each>
void forEachLine(std::istream& list, Each&& each) {
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) each(line);
  }
}

}  // namespace

int runEto(const EtoRequest& request, Disk& disk, std::istream& in, std::ostream& out,
           std::ostream& err) {
  ReportOutput written(disk, out, request.output);
  EtoRun run(request.format, disk, written.stream(), err);
  for (const std::string& argument : request.sites)
    run.take(argument);
  if (request.filesFrom == "-") {
    forEachLine(in, [&](const std::string& path) { run.take(path); });
  } else if (!request.filesFrom.empty()) {
    try {
      std::istringstream list(disk.readFile(request.filesFrom));
      forEachLine(list, [&](const std::string& path) { run.take(path); });
    } catch (const Failure& failure) {
      run.complain(request.filesFrom, failureText(failure));
    }
  }
  return written.finish(run.finish(), err);
}

}  // namespace solvek

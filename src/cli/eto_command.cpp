#include <climits>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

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

constexpr const char* kStandardInputName = "<stdin>";

// Longer than any path the system takes; a longer line of a list is no name.
constexpr std::size_t kLongestListedName = PATH_MAX;

// A file the run reads that --output names: the report is never put over it.
struct OutputIsInput {
  std::string subject;
};

// One run of `solvek eto`: each site printed as soon as it is read, so that
// memory holds one site whatever their number.
class EtoRun {
 public:
  EtoRun(ReportFormat format, Disk& disk, ReportOutput& output, std::ostream& err)
      : disk_(disk), output_(output), report_(format, output.stream()), err_(err) {}

  // A SITE, or a directory standing for every site file in it.
  void take(const std::string& argument) {
    // The common case, a site file named as it is on disk, costs only its
    // reading; anything else is looked for after.
    if (!argument.ends_with('/')) {
      if (const auto reading = readSiteIfPresent(disk_, siteFileOf(argument))) {
        show(argument, *reading);
        return;
      }
    }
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
    show(subject, readSite(disk_, file));
  }

  void show(const std::string& subject, const SiteReading& reading) {
    if (reading.site && output_.isOutput(reading.site->version)) throw OutputIsInput{subject};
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
  ReportOutput& output_;
  SiteReport report_;
  std::ostream& err_;
  int status_ = kExitSuccess;
};

// Every non-empty line of a list, without a CR before its line end, read a byte at a time so
// that memory stays flat whatever the list. A NUL byte or a line longer than any path says
// the file is no list of names (a binary file, /dev/zero, one endless line): it is refused by
// its line number, never echoed, and the list read no further.
template <class Each>
void forEachName(std::istream& list, const std::string& listName, EtoRun& run, Each&& each) {
  std::streambuf& bytes = *list.rdbuf();
  std::string name;
  long number = 1;
  const auto refuse = [&](const std::string& problem) {
    run.complain(listName + ":" + std::to_string(number), problem + "; nothing read after it");
  };
  const std::string tooLong =
      "a line longer than " + std::to_string(kLongestListedName) + " bytes: no path is that long";
  // False when the line is too long to be a name.
  const auto endLine = [&] {
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.size() > kLongestListedName) return false;
    if (!name.empty()) each(name);
    name.clear();
    ++number;
    return true;
  };
  for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof(); c = bytes.sbumpc()) {
    if (c == '\0') {
      refuse("a NUL byte: this is no list of names");
      return;
    }
    // One byte over the longest name for a CR before the line end.
    if ((c == '\n' && !endLine()) || (c != '\n' && name.size() > kLongestListedName)) {
      refuse(tooLong);
      return;
    }
    if (c != '\n') name += static_cast<char>(c);
  }
  if (!name.empty() && !endLine()) refuse(tooLong);
}

}  // namespace

int runEto(const EtoRequest& request, Disk& disk, std::istream& in, std::ostream& out,
           std::ostream& err) {
  ReportOutput written(disk, out, request.output);
  EtoRun run(request.format, disk, written, err);
  const auto take = [&](const std::string& path) { run.take(path); };
  try {
    for (const std::string& argument : request.sites)
      run.take(argument);
    if (request.filesFrom == "-") {
      forEachName(in, kStandardInputName, run, take);
    } else if (!request.filesFrom.empty()) {
      try {
        if (written.isOutput(disk.identify(request.filesFrom))) {
          throw OutputIsInput{request.filesFrom};
        }
        const std::unique_ptr<std::istream> list = disk.openStream(request.filesFrom);
        forEachName(*list, request.filesFrom, run, take);
      } catch (const Failure& failure) {
        run.complain(request.filesFrom, failureText(failure));
      }
    }
  } catch (const OutputIsInput& input) {
    return Complaint{err}.outputIsInput(written.name(), input.subject);
  }
  return written.finish(run.finish(), err);
}

}  // namespace solvek

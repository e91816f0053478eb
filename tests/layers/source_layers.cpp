/*
 * Walks a source tree and returns one message for each breach of the layer rules it finds in
 * includes and CMake lists. layerViolations sorts the files, reads the CMake lists once to learn
 * which folder defines each library, and hands that map to a Fence. It then passes C++ files to
 * checkIncludes and lists to checkCMakeList, which append to one shared vector that is moved out
 * at the end. The map has to be complete before the first link is judged, because a list may link
 * a library defined in a list that sorts later. The rules themselves are the constant tables at
 * the top, matched against text; nothing is compiled or expanded.
 */
#include "layers/source_layers.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string_view>
#include <utility>

namespace solvek::testing {

namespace {

namespace fs = std::filesystem;

// The folders each folder may include besides its own, bottom to top: a
// folder is one library. The root folder ("") holds main.cpp, which wires the
// real platform and may reach anything.
const std::set<std::string> kBelowTheModel = {"core", "eto", "platform"};
const std::set<std::string> kUnderTheScreens = {"core", "eto", "model", "platform"};
const std::set<std::string> kUnderTheSheets = {"core", "eto", "model", "platform", "screens/shell"};
// Entries are compared as whole strings and are not transitive: "platform" does not cover
// "platform/loader", and a folder has to list lower layers even when a folder it lists already
// reaches them. The sets above must stay defined before this map, since it copies them during
// static initialisation. main.cpp passes through an exemption in checkIncludes, not through the
// empty set of "".
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {}},
    {"platform", {"core"}},
    {"platform/host_paths", {"core"}},
    {"platform/posix", {"core", "platform", "platform/host_paths"}},
    {"platform/loader", {"core"}},
    {"platform/terminal", {"core", "platform", "platform/loader"}},
    {"eto", {"core"}},
    {"model", kBelowTheModel},
    {"forecast_input", {"core", "eto", "model", "platform"}},
    {"batch", {"core", "eto", "model", "platform", "forecast_input"}},
    {"reports", {"core", "eto", "model", "platform", "forecast_input", "batch"}},
    {"grid", {"core", "eto", "model", "platform", "platform/loader", "forecast_input", "batch"}},
    {"cli", {"core", "eto", "model", "platform", "forecast_input", "batch", "reports", "grid"}},
    {"screens/shell", kUnderTheScreens},
    {"screens/site_menu", kUnderTheSheets},
    {"screens/spreadsheet", kUnderTheSheets},
    {"screens/file_manager", kUnderTheSheets},
    {"app",
     {"core", "eto", "model", "platform", "screens/shell", "screens/site_menu",
      "screens/spreadsheet", "screens/file_manager"}},
    {"", {}},
};

const std::string kPlatformFolder = "platform";
const std::string kPosixFolder = "platform/posix";
const std::string kTerminalFolder = "platform/terminal";
const std::string kCursesLibrary = "solvek_curses";
// The loader of the libraries only some runs need: the dynamic loader is the one POSIX
// header it may include.
const std::string kLoaderFolder = "platform/loader";
const std::string kDynamicLoaderHeader = "dlfcn.h";

// The only libraries from outside SOLVEK that each SOLVEK library links, as
// its CMake list names them. Every other library links none.
const std::regex kCsv(R"(\$\{SOLVEK_CSV_LIBRARY\}|csv)");
// The patterns must match the whole word as it is written in the list, so a variable appears here
// unexpanded, with its dollar sign and braces. A library without an entry gets a report for each
// link whose name does not start with solvek_.
const std::map<std::string, std::regex> kOutsideLibraries = {
    {kCursesLibrary,
     std::regex(R"(\$\{SOLVEK_CURSES_LIBRARIES\}|PkgConfig::NCURSESW|n?cursesw?|tinfo)")},
    {"solvek_cli", std::regex(R"(nlohmann_json::nlohmann_json|CLI11::CLI11)")},
    {"solvek_forecast_input", kCsv},
    {"solvek_reports", kCsv},
    {"solvek_batch", std::regex(R"(Threads::Threads|\$\{CMAKE_THREAD_LIBS_INIT\}|pthread)")},
    // Threads: a save's wait for another run's lock is bounded from a thread of its own.
    {"solvek_posix", std::regex(R"(acl|attr|PkgConfig::\w*(ACL|ATTR)|\$\{\w*(ACL|ATTR)\w*\}|)"
                                R"(Threads::Threads)")},
};

// What the model may see of the platform: files, not the screen's devices.
const std::set<std::string> kModelPlatformInterfaces = {"platform/disk.hpp"};

// The whole header name has to match, so "ncursesw/curses.h" is caught by the folder alternative
// and "ncurses.h" by the plain one. The static regex is compiled on the first call and reused for
// the following lines.
bool isCursesHeader(const std::string& header) {
  static const std::regex kCurses(
      "(n?curses(w)?/.*|n?curses\\.h|term\\.h|termcap\\.h|terminfo.*|unctrl\\.h|panel\\.h|"
      "menu\\.h|form\\.h|eti\\.h)");
  return std::regex_match(header, kCurses);
}

// The headers POSIX adds to ISO C.
bool isPosixHeader(const std::string& header) {
  // dlfcn.h is in this list on purpose: checkIncludes lets the loader folder have it by a separate
  // exception, and the header stays barred in the other folders that may not use POSIX.
  static const std::regex kPosix(
      "(unistd\\.h|fcntl\\.h|sys/.*|dirent\\.h|termios\\.h|poll\\.h|"
      "pwd\\.h|grp\\.h|pthread\\.h|spawn\\.h|dlfcn\\.h|glob\\.h|fnmatch\\.h|utime\\.h|"
      "sched\\.h|semaphore\\.h|libgen\\.h|wordexp\\.h|netdb\\.h|netinet/.*|arpa/.*|"
      "syslog\\.h|langinfo\\.h|iconv\\.h|getopt\\.h|strings\\.h|acl/.*|attr/.*|ftw\\.h|"
      "mqueue\\.h|aio\\.h)");
  return std::regex_match(header, kPosix);
}

// Files are read and written through the Disk; only the POSIX disk opens them.
bool isFileStreamHeader(const std::string& header) {
  return header == "fstream" || header == "filesystem";
}

// The folder a project header is in: "platform/posix/posix_disk.hpp" -> "platform/posix".
std::string folderOfInclude(const std::string& include) {
  // A header without a slash gives "", the root folder, which none of the sets in kMayInclude
  // holds. A file in a subfolder must therefore spell even its neighbours from the source root, or
  // the include is reported.
  const auto slash = include.rfind('/');
  return slash == std::string::npos ? "" : include.substr(0, slash);
}

// The generic form uses forward slashes on each platform, which is what the keys of kMayInclude
// are written with. "platform/posix/a.cpp" gives "platform/posix", and "main.cpp" gives "".
std::string folderOfFile(const fs::path& relative) {
  return relative.parent_path().generic_string();
}

// A file that cannot be opened yields an empty string, so it looks like a list with no calls.
std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A CMake list with its comments blanked out, so line numbers stay.
std::string withoutComments(std::string text) {
  // Characters are overwritten and never removed, so offsets into the result are also offsets into
  // the file, as lineAt needs. Blanking also keeps a closing parenthesis in a comment from ending
  // a call early in cmakeCalls.
  bool inComment = false;
  for (char& c : text) {
    if (c == '\n') {
      inComment = false;
    } else if (c == '#' || inComment) {
      inComment = true;
      c = ' ';
    }
  }
  return text;
}

int lineAt(const std::string& text, std::size_t offset) {
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// A word of a call with its line in the list, kept so that a report can point at the word itself
// and not at the start of a call that spans several lines.
struct Argument {
  std::string word;
  int line;
};

// One call of a CMake command that makes or links a library: the target it
// names first, the files it builds and the libraries it links.
struct CMakeCall {
  std::string command;
  Argument target;
  std::vector<Argument> sources;
  std::vector<Argument> links;
};

// These words steer CMake and name neither a file nor a library. Left in, PRIVATE in a link call
// would be reported as an outside library.
bool isKeyword(const std::string& word) {
  static const std::set<std::string> kKeywords = {
      "PUBLIC",      "PRIVATE",      "INTERFACE", "STATIC",    "SHARED",  "MODULE",
      "OBJECT",      "ALIAS",        "IMPORTED",  "GLOBAL",    "SOURCES", "EXCLUDE_FROM_ALL",
      "LINK_PUBLIC", "LINK_PRIVATE", "debug",     "optimized", "general"};
  return kKeywords.contains(word);
}

// Finds the calls by pattern, not by parsing CMake. A call's arguments run to the first closing
// parenthesis and may span lines; they are split at whitespace, and the first word is taken as the
// target.
std::vector<CMakeCall> cmakeCalls(const fs::path& file) {
  const std::string text = withoutComments(textOf(file));
  static const std::regex kCall(
      R"(\b(solvek_library|add_library|add_executable|target_sources|target_link_libraries)\s*\(([^)]*)\))");
  static const std::regex kWord(R"([^\s]+)");
  std::vector<CMakeCall> calls;
  for (std::sregex_iterator call(text.begin(), text.end(), kCall), end; call != end; ++call) {
    const std::string arguments = (*call)[2];
    const std::size_t start = static_cast<std::size_t>(call->position(2));
    std::vector<Argument> words;
    for (std::sregex_iterator word(arguments.begin(), arguments.end(), kWord); word != end; ++word)
      words.push_back(
          {word->str(), lineAt(text, start + static_cast<std::size_t>(word->position()))});
    // A call with empty parentheses has no target, and front() on an empty vector is undefined.
    if (words.empty()) continue;
    CMakeCall made{(*call)[1], words.front(), {}, {}};
    // solvek_library names its files after SOURCES and its links after
    // PUBLIC and PRIVATE; the others are all files or all links.
    bool linking = made.command == "target_link_libraries";
    // The target is skipped and the rest sorted by the current mode. In "solvek_library(solvek_x
    // SOURCES x.cpp PUBLIC solvek_core)", x.cpp goes to the sources and solvek_core to the links.
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
      if (made.command == "solvek_library" && word->word == "SOURCES") linking = false;
      if (made.command == "solvek_library" && (word->word == "PUBLIC" || word->word == "PRIVATE"))
        linking = true;
      // Comes after the mode switches, because SOURCES, PUBLIC and PRIVATE are keywords too and
      // must take effect before they are dropped.
      if (isKeyword(word->word)) continue;
      (linking ? made.links : made.sources).push_back(*word);
    }
    calls.push_back(std::move(made));
  }
  return calls;
}

// The folder each library of the tree is defined in.
std::map<std::string, std::string> foldersOfLibraries(const std::vector<fs::path>& cmakeLists,
                                                      const fs::path& sourceRoot) {
  std::map<std::string, std::string> folderOf;
  for (const fs::path& file : cmakeLists) {
    const std::string folder = folderOfFile(fs::relative(file, sourceRoot));
    // Calls that only add to an existing target are left out, since they may stand in a folder
    // other than the one defining it. If a name is defined twice, emplace keeps the first folder.
    for (const CMakeCall& call : cmakeCalls(file))
      if (call.command != "target_link_libraries" && call.command != "target_sources")
        folderOf.emplace(call.target.word, folder);
  }
  return folderOf;
}

// Judges files one at a time and gathers the offences in the order they are found. It needs the
// finished library map at construction; violations() empties it, so that call comes last.
class Fence {
 public:
  explicit Fence(std::map<std::string, std::string> folderOfLibrary)
      : folderOfLibrary_(std::move(folderOfLibrary)) {}

  void checkIncludes(const fs::path& file, const fs::path& relative) {
    const std::string folder = folderOfFile(relative);
    // Compares the whole relative path, so a main.cpp in a subfolder gets no exemption.
    const bool isMain = relative == "main.cpp";
    const auto allowed = kMayInclude.find(folder);
    // A new folder has to be entered in kMayInclude first. Until then each of its C++ files gets
    // this single report and its includes are not looked at.
    if (allowed == kMayInclude.end()) {
      report(relative, 1, "folder has no layer:", folder);
      return;
    }

    // The hash must be the first thing on the line apart from whitespace, so an include behind //
    // does not match.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string header = match[2];
      const auto offence = [&](std::string_view what) { report(relative, number, what, header); };
      if (isMain) continue;
      // Angle-bracket headers are judged by the three header lists alone, and one in none of them,
      // such as <vector>, passes. The terminal may have curses and POSIX but no file streams; the
      // POSIX folder may have POSIX and file streams but no curses.
      if (match[1] == "<") {
        if (isCursesHeader(header) && folder != kTerminalFolder)
          offence("curses outside the terminal:");
        else if (isPosixHeader(header) && folder != kPosixFolder && folder != kTerminalFolder &&
                 !(folder == kLoaderFolder && header == kDynamicLoaderHeader))
          offence("POSIX outside the POSIX disk and the terminal:");
        else if (isFileStreamHeader(header) && folder != kPosixFolder)
          offence("file access outside the POSIX disk:");
        continue;
      }
      const std::string target = folderOfInclude(header);
      if (target == folder) continue;
      // The model has "platform" in its set, so the folder test alone would let it include each
      // header there. The second branch narrows that to the headers in kModelPlatformInterfaces.
      if (!allowed->second.contains(target))
        offence("includes a layer above or beside it:");
      else if (folder == "model" && target == kPlatformFolder &&
               !kModelPlatformInterfaces.contains(header))
        offence("reaches past the disk:");
    }
  }

  // A slash anywhere in a source word counts as another folder, even behind a variable for the
  // current directory, so lists must name their files bare.
  void checkCMakeList(const fs::path& file, const fs::path& relative) {
    for (const CMakeCall& call : cmakeCalls(file)) {
      for (const Argument& source : call.sources)
        if (source.word.find('/') != std::string::npos)
          report(relative, source.line, "builds a file of another folder:", source.word);
      checkLinks(relative, call);
    }
  }

  // Callable only on an rvalue, which makes the caller write std::move and shows that the Fence is
  // spent afterwards.
  std::vector<std::string> violations() && { return std::move(violations_); }

 private:
  // "file:line: what subject"
  void report(const fs::path& relative, int line, std::string_view what, std::string_view subject) {
    violations_.push_back(relative.generic_string()
                              .append(":")
                              .append(std::to_string(line))
                              .append(": ")
                              .append(what)
                              .append(" ")
                              .append(subject));
  }

  // "?" is neither a key nor a member of kMayInclude, so a link from a known library to an
  // undefined solvek_ name is reported and not passed over.
  std::string folderOf(const std::string& library) const {
    const auto found = folderOfLibrary_.find(library);
    return found == folderOfLibrary_.end() ? "?" : found->second;
  }

  // The solvek_ prefix decides which table applies: names without it are checked against
  // kOutsideLibraries by library name, names with it against kMayInclude by folder. So
  // solvek_reports may link csv, while pthread there is reported.
  void checkLinks(const fs::path& relative, const CMakeCall& call) {
    const std::string& from = call.target.word;
    const std::string fromFolder = folderOf(from);
    const auto allowed = kMayInclude.find(fromFolder);
    const auto outside = kOutsideLibraries.find(from);
    for (const Argument& argument : call.links) {
      const std::string& to = argument.word;
      if (!to.starts_with("solvek_")) {
        if (outside == kOutsideLibraries.end() || !std::regex_match(to, outside->second))
          report(relative, argument.line, from + " may not link", to);
        continue;
      }
      const std::string toFolder = folderOf(to);
      if (toFolder == fromFolder) continue;
      if (allowed == kMayInclude.end() || !allowed->second.contains(toFolder))
        report(relative, argument.line, "links a layer above or beside it:", to);
    }
  }

  std::map<std::string, std::string> folderOfLibrary_;
  std::vector<std::string> violations_;
};

}  // namespace

std::vector<std::string> layerViolations(const fs::path& sourceRoot) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration has no specified order; sorting gives the same list of offences on each
  // run and file system.
  std::sort(files.begin(), files.end());

  std::vector<fs::path> cmakeLists;
  std::copy_if(files.begin(), files.end(), std::back_inserter(cmakeLists),
               [](const fs::path& file) { return file.filename() == "CMakeLists.txt"; });
  Fence fence(foldersOfLibraries(cmakeLists, sourceRoot));
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, sourceRoot);
    const std::string extension = file.extension().string();
    if (extension == ".cpp" || extension == ".hpp") fence.checkIncludes(file, relative);
    if (file.filename() == "CMakeLists.txt") fence.checkCMakeList(file, relative);
  }
  // Moves the vector out of the fence, which is not used again.
  return std::move(fence).violations();
}

}  // namespace solvek::testing

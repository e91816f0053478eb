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

// The folders each folder may include besides its own, bottom to top. The
// root folder ("") holds the program loop; main.cpp wires the real platform
// and may reach anything.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {}},
    {"platform", {"core"}},
    {"eto", {"core"}},
    {"model", {"core", "eto", "platform"}},
    {"shell", {"core", "eto", "model", "platform"}},
    {"forecast", {"core", "eto", "model", "platform", "shell"}},
    {"site", {"core", "eto", "model", "platform", "shell"}},
    {"files", {"core", "eto", "model", "platform", "shell"}},
    {"cli", {"core", "eto", "model", "platform"}},
    {"", {"core", "eto", "model", "platform", "shell", "forecast", "site", "files", "cli"}},
};

// The platform folder holds several libraries; each may reach these others.
const std::string kPlatformFolder = "platform";
const std::string kInterfaceLibrary = "solvek_platform_api";
const std::string kPosixLibrary = "solvek_posix";
const std::string kTerminalLibrary = "solvek_terminal";
const std::string kCursesLibrary = "solvek_curses";
const std::map<std::string, std::set<std::string>> kPlatformLibraryMayUse = {
    {kInterfaceLibrary, {}},
    {"solvek_host_mapping", {}},
    {kPosixLibrary, {kInterfaceLibrary, "solvek_host_mapping"}},
    {kCursesLibrary, {}},
    {kTerminalLibrary, {kInterfaceLibrary, kCursesLibrary}},
    {"solvek_platform", {kPosixLibrary, kTerminalLibrary}},
};

// The only libraries from outside SOLVEK that each SOLVEK library links, as
// its CMakeLists.txt names them. Every other library links none.
const std::map<std::string, std::regex> kOutsideLibraries = {
    {kCursesLibrary,
     std::regex(R"(\$\{SOLVEK_CURSES_LIBRARIES\}|PkgConfig::NCURSESW|n?cursesw?|tinfo)")},
    {"solvek_cli",
     std::regex(R"(nlohmann_json::nlohmann_json|CLI11::CLI11|\$\{SOLVEK_CSV_LIBRARY\}|csv|)"
                R"(Threads::Threads|\$\{CMAKE_THREAD_LIBS_INIT\}|pthread)")},
    // Threads: a save's wait for another run's lock is bounded from a thread of its own.
    {kPosixLibrary, std::regex(R"(acl|attr|PkgConfig::\w*(ACL|ATTR)|\$\{\w*(ACL|ATTR)\w*\}|)"
                               R"(Threads::Threads)")},
};

// What code above the platform may see of it: the interfaces, not the
// terminal or the POSIX disk behind them. The model sees only files.
const std::set<std::string> kPlatformInterfaces = {
    "platform/platform.hpp", "platform/console.hpp", "platform/keyboard.hpp", "platform/key.hpp",
    "platform/disk.hpp",     "platform/clock.hpp",   "platform/speaker.hpp"};
const std::set<std::string> kModelPlatformInterfaces = {"platform/disk.hpp"};

bool isCursesHeader(const std::string& header) {
  static const std::regex kCurses(
      "(n?curses(w)?/.*|n?curses\\.h|term\\.h|termcap\\.h|terminfo.*|unctrl\\.h|panel\\.h|"
      "menu\\.h|form\\.h|eti\\.h)");
  return std::regex_match(header, kCurses);
}

// The headers POSIX adds to ISO C.
bool isPosixHeader(const std::string& header) {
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

std::string folderOfInclude(const std::string& include) {
  const auto slash = include.find('/');
  return slash == std::string::npos ? "" : include.substr(0, slash);
}

std::string folderOfFile(const fs::path& relative) {
  const auto first = relative.begin();
  return std::next(first) == relative.end() ? "" : first->string();
}

std::string textOf(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A CMake list with its comments blanked out, so line numbers stay.
std::string withoutComments(std::string text) {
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

struct Argument {
  std::string word;
  int line;
};

// One call of a CMake command: the target it names first, then the rest.
struct CMakeCall {
  std::string command;
  Argument target;
  std::vector<Argument> arguments;
};

std::vector<CMakeCall> cmakeCalls(const fs::path& file) {
  const std::string text = withoutComments(textOf(file));
  static const std::regex kCall(
      R"(\b(add_library|add_executable|target_sources|target_link_libraries)\s*\(([^)]*)\))");
  static const std::regex kWord(R"([^\s]+)");
  std::vector<CMakeCall> calls;
  for (std::sregex_iterator call(text.begin(), text.end(), kCall), end; call != end; ++call) {
    const std::string arguments = (*call)[2];
    const std::size_t start = static_cast<std::size_t>(call->position(2));
    std::vector<Argument> words;
    for (std::sregex_iterator word(arguments.begin(), arguments.end(), kWord); word != end; ++word)
      words.push_back(
          {word->str(), lineAt(text, start + static_cast<std::size_t>(word->position()))});
    if (words.empty()) continue;
    calls.push_back({(*call)[1], words.front(), {words.begin() + 1, words.end()}});
  }
  return calls;
}

bool isKeyword(const std::string& word) {
  static const std::set<std::string> kKeywords = {
      "PUBLIC",       "PRIVATE", "INTERFACE", "STATIC", "SHARED",           "MODULE",
      "OBJECT",       "ALIAS",   "IMPORTED",  "GLOBAL", "EXCLUDE_FROM_ALL", "LINK_PUBLIC",
      "LINK_PRIVATE", "debug",   "optimized", "general"};
  return kKeywords.contains(word);
}

// Every library of the tree, the folder it is defined in and the files it builds.
struct Libraries {
  std::map<std::string, std::string> folderOf;   // library -> folder
  std::map<std::string, std::string> libraryOf;  // "folder/file" -> library
};

Libraries librariesOf(const std::vector<fs::path>& cmakeLists, const fs::path& sourceRoot) {
  Libraries libraries;
  for (const fs::path& file : cmakeLists) {
    const std::string folder = folderOfFile(fs::relative(file, sourceRoot));
    for (const CMakeCall& call : cmakeCalls(file)) {
      if (call.command == "target_link_libraries") continue;
      if (call.command != "target_sources") libraries.folderOf.emplace(call.target.word, folder);
      for (const Argument& argument : call.arguments) {
        if (isKeyword(argument.word)) continue;
        const std::string key = folder.empty() ? argument.word : folder + "/" + argument.word;
        libraries.libraryOf.emplace(key, call.target.word);
      }
    }
  }
  return libraries;
}

// The library a source file is built into: as its CMake list names it, else
// that of the source file of the same name; a header the lists do not place
// counts as the platform's interfaces, the strictest of the platform.
std::string libraryOfFile(const Libraries& libraries, const fs::path& relative) {
  for (const fs::path& candidate : {relative, fs::path(relative).replace_extension(".cpp")}) {
    const auto found = libraries.libraryOf.find(candidate.generic_string());
    if (found != libraries.libraryOf.end()) return found->second;
  }
  return folderOfFile(relative) == kPlatformFolder ? kInterfaceLibrary : "";
}

class Fence {
 public:
  Fence(const fs::path& sourceRoot, Libraries libraries)
      : sourceRoot_(sourceRoot), libraries_(std::move(libraries)) {}

  void checkIncludes(const fs::path& file, const fs::path& relative) {
    const std::string folder = folderOfFile(relative);
    const bool isMain = relative == "main.cpp";
    const auto allowed = kMayInclude.find(folder);
    if (allowed == kMayInclude.end()) {
      report(relative, 1, "folder has no layer:", folder);
      return;
    }
    const std::string library = libraryOfFile(libraries_, relative);

    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string header = match[2];
      const auto offence = [&](std::string_view what) { report(relative, number, what, header); };
      if (match[1] == "<") {
        if (isMain) continue;
        if (isCursesHeader(header) && library != kTerminalLibrary)
          offence("curses outside the terminal:");
        else if (isPosixHeader(header) && library != kPosixLibrary && library != kTerminalLibrary)
          offence("POSIX outside the POSIX disk and the terminal:");
        else if (isFileStreamHeader(header) && library != kPosixLibrary)
          offence("file access outside the POSIX disk:");
        continue;
      }
      if (isMain) continue;
      const std::string target = folderOfInclude(header);
      if (target == folder) {
        if (folder == kPlatformFolder) checkPlatformInclude(relative, number, library, header);
        continue;
      }
      if (!allowed->second.contains(target)) {
        offence("includes a layer above or beside it:");
      } else if (target == kPlatformFolder) {
        const auto& interfaces = folder == "model" ? kModelPlatformInterfaces : kPlatformInterfaces;
        if (!interfaces.contains(header)) offence("reaches past the platform interfaces:");
      }
    }
  }

  void checkCMakeList(const fs::path& file, const fs::path& relative) {
    for (const CMakeCall& call : cmakeCalls(file)) {
      if (call.command == "target_link_libraries") {
        checkLinks(relative, call);
        continue;
      }
      for (const Argument& argument : call.arguments)
        if (!isKeyword(argument.word) && argument.word.find('/') != std::string::npos)
          report(relative, argument.line, "builds a file of another folder:", argument.word);
    }
  }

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

  std::string folderOfLibrary(const std::string& library) const {
    const auto found = libraries_.folderOf.find(library);
    return found == libraries_.folderOf.end() ? "?" : found->second;
  }

  static bool platformLibraryMayUse(const std::string& from, const std::string& to) {
    if (from == to) return true;
    const auto allowed = kPlatformLibraryMayUse.find(from);
    return allowed != kPlatformLibraryMayUse.end() && allowed->second.contains(to);
  }

  void checkPlatformInclude(const fs::path& relative, int line, const std::string& library,
                            const std::string& header) {
    const std::string reached = libraryOfFile(libraries_, header);
    if (!platformLibraryMayUse(library, reached))
      report(relative, line, library + " may not reach", header);
  }

  void checkLinks(const fs::path& relative, const CMakeCall& call) {
    const std::string& from = call.target.word;
    const std::string fromFolder = folderOfLibrary(from);
    const auto allowed = kMayInclude.find(fromFolder);
    const auto outside = kOutsideLibraries.find(from);
    for (const Argument& argument : call.arguments) {
      const std::string& to = argument.word;
      if (isKeyword(to)) continue;
      if (!to.starts_with("solvek_")) {
        if (outside == kOutsideLibraries.end() || !std::regex_match(to, outside->second))
          report(relative, argument.line, from + " may not link", to);
        continue;
      }
      const std::string toFolder = folderOfLibrary(to);
      if (toFolder == fromFolder) {
        if (fromFolder == kPlatformFolder && !platformLibraryMayUse(from, to))
          report(relative, argument.line, from + " may not link", to);
      } else if (allowed == kMayInclude.end() || !allowed->second.contains(toFolder)) {
        report(relative, argument.line, "links a layer above or beside it:", to);
      } else if (toFolder == kPlatformFolder && to != kInterfaceLibrary) {
        report(relative, argument.line, "links past the platform interfaces:", to);
      }
    }
  }

  fs::path sourceRoot_;
  Libraries libraries_;
  std::vector<std::string> violations_;
};

}  // namespace

std::vector<std::string> layerViolations(const fs::path& sourceRoot) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::vector<fs::path> cmakeLists;
  std::copy_if(files.begin(), files.end(), std::back_inserter(cmakeLists),
               [](const fs::path& file) { return file.filename() == "CMakeLists.txt"; });
  Fence fence(sourceRoot, librariesOf(cmakeLists, sourceRoot));
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, sourceRoot);
    const std::string extension = file.extension().string();
    if (extension == ".cpp" || extension == ".hpp") fence.checkIncludes(file, relative);
    if (file.filename() == "CMakeLists.txt") fence.checkCMakeList(file, relative);
  }
  return std::move(fence).violations();
}

}  // namespace solvek::testing

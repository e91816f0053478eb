#include "layers/source_layers.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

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

// What code above the platform may see of it: the interfaces, not the
// terminal or the POSIX disk behind them. The model sees only files.
const std::set<std::string> kPlatformInterfaces = {
    "platform/platform.hpp", "platform/console.hpp", "platform/keyboard.hpp", "platform/key.hpp",
    "platform/disk.hpp",     "platform/clock.hpp",   "platform/speaker.hpp"};
const std::set<std::string> kModelPlatformInterfaces = {"platform/disk.hpp"};

// Curses, terminfo and the headers POSIX adds to ISO C.
bool isSystemInterface(const std::string& header) {
  static const std::regex kSystem(
      "(n?curses(w)?/.*|n?curses\\.h|term\\.h|termcap\\.h|terminfo.*|unctrl\\.h|panel\\.h|"
      "menu\\.h|form\\.h|unistd\\.h|fcntl\\.h|sys/.*|dirent\\.h|termios\\.h|poll\\.h|"
      "pwd\\.h|grp\\.h|pthread\\.h|spawn\\.h|dlfcn\\.h|glob\\.h|fnmatch\\.h|utime\\.h|"
      "sched\\.h|semaphore\\.h|libgen\\.h|wordexp\\.h|netdb\\.h|netinet/.*|arpa/.*|"
      "syslog\\.h|langinfo\\.h|iconv\\.h|getopt\\.h|strings\\.h)");
  return std::regex_match(header, kSystem);
}

std::string folderOfInclude(const std::string& include) {
  const auto slash = include.find('/');
  return slash == std::string::npos ? "" : include.substr(0, slash);
}

std::string folderOfFile(const fs::path& relative) {
  const auto first = relative.begin();
  return std::next(first) == relative.end() ? "" : first->string();
}

void checkIncludes(const fs::path& file, const fs::path& relative,
                   std::vector<std::string>& violations) {
  const std::string folder = folderOfFile(relative);
  const bool isMain = relative == "main.cpp";
  const auto allowed = kMayInclude.find(folder);
  if (allowed == kMayInclude.end()) {
    violations.push_back(relative.string() + ": folder \"" + folder + "\" has no layer");
    return;
  }

  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const std::string header = match[2];
    const auto offence = [&](const std::string& what) {
      violations.push_back(relative.string().append(": ").append(what).append(" ").append(header));
    };
    if (match[1] == "<") {
      if (folder != "platform" && !isMain && isSystemInterface(header))
        offence("system interface outside the platform:");
      continue;
    }
    if (isMain) continue;
    const std::string target = folderOfInclude(header);
    if (target == folder) continue;
    if (!allowed->second.contains(target)) {
      offence("includes a layer above or beside it:");
    } else if (target == "platform") {
      const auto& interfaces = folder == "model" ? kModelPlatformInterfaces : kPlatformInterfaces;
      if (!interfaces.contains(header)) offence("reaches past the platform interfaces:");
    }
  }
}

// The libraries of each folder link only what its includes may reach.
std::string folderOfLibrary(const std::string& library) {
  static const std::map<std::string, std::string> kFolders = {{"solvek_core", "core"},
                                                              {"solvek_platform_api", "platform"},
                                                              {"solvek_host_mapping", "platform"},
                                                              {"solvek_posix", "platform"},
                                                              {"solvek_terminal", "platform"},
                                                              {"solvek_platform", "platform"},
                                                              {"solvek_eto", "eto"},
                                                              {"solvek_model", "model"},
                                                              {"solvek_shell", "shell"},
                                                              {"solvek_spreadsheet", "forecast"},
                                                              {"solvek_site_screens", "site"},
                                                              {"solvek_files", "files"},
                                                              {"solvek_cli", "cli"},
                                                              {"solvek_program", ""}};
  const auto found = kFolders.find(library);
  return found == kFolders.end() ? "?" : found->second;
}

void checkLibraries(const fs::path& file, const fs::path& relative,
                    std::vector<std::string>& violations) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex kLink(R"(target_link_libraries\s*\(([^)]*)\))");
  static const std::regex kName(R"(solvek_\w+)");
  for (std::sregex_iterator link(text.begin(), text.end(), kLink), end; link != end; ++link) {
    const std::string arguments = (*link)[1];
    std::sregex_iterator name(arguments.begin(), arguments.end(), kName);
    if (name == end) continue;
    const std::string from = folderOfLibrary(name->str());
    const auto allowed = kMayInclude.find(from);
    for (++name; name != end; ++name) {
      const std::string to = folderOfLibrary(name->str());
      if (to == from) continue;
      if (allowed == kMayInclude.end() || !allowed->second.contains(to))
        violations.push_back(relative.string() +
                             ": links a layer above or beside it: " + name->str());
    }
  }
}

}  // namespace

std::vector<std::string> layerViolations(const fs::path& sourceRoot) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  std::vector<std::string> violations;
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, sourceRoot);
    const std::string extension = file.extension().string();
    if (extension == ".cpp" || extension == ".hpp") checkIncludes(file, relative, violations);
    if (file.filename() == "CMakeLists.txt") checkLibraries(file, relative, violations);
  }
  return violations;
}

}  // namespace solvek::testing

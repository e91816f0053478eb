#include "cli/site_argument.hpp"

#include <algorithm>

#include "core/file_text.hpp"
#include "core/latin1_text.hpp"
#include "model/site_description.hpp"
#include "model/site_file.hpp"

namespace solvek {

namespace {

// Both separators of the program's path texts, and the drive mark.
constexpr std::string_view kDirectoryMarks = "/\\:";

bool endsWithExtension(std::string_view name) {
  if (name.size() < kSiteFileExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kSiteFileExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(tail[i]) != lower(kSiteFileExtension[i])) return false;
  }
  return true;
}

}  // namespace

std::string siteFileOf(std::string_view argument) {
  const bool bare = argument.find_first_of(kDirectoryMarks) == std::string_view::npos;
  if (!bare || endsWithExtension(argument)) return std::string(argument);
  return std::string(argument) + std::string(kSiteFileExtension);
}

std::optional<std::string> newSiteNameProblem(std::string_view name) {
  const auto refused = [&](std::string_view reason) {
    return "site name \"" + std::string(name) + "\" is refused: " + std::string(reason);
  };
  const std::optional<std::string> latin1 = latin1OfUtf8(name);
  // C1 controls are Latin-1 code points that no key types.
  constexpr auto isControl = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte < 0xA0;
  };
  if (!latin1 || std::any_of(latin1->begin(), latin1->end(), isControl)) {
    return refused("the menu types only the characters of Latin-1");
  }
  if (latin1->size() > kLongestSiteName) {
    return refused("a site name has at most " + std::to_string(kLongestSiteName) + " characters");
  }
  if (!isValidSiteName(*latin1)) {
    return refused("a site name is a plain file name without \\ / : * ? \" < > |");
  }
  return std::nullopt;
}

std::vector<std::string> siteFilesIn(Disk& disk, const std::string& directory) {
  const std::string below = directory.ends_with('/') ? directory : directory + '/';
  std::vector<DirectoryEntry> entries = disk.list(below + "*" + std::string(kSiteFileExtension));
  std::erase_if(entries, [](const DirectoryEntry& entry) { return entry.isDirectory; });
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  std::vector<std::string> files;
  files.reserve(entries.size());
  for (const DirectoryEntry& entry : entries)
    files.push_back(below + entry.name);
  return files;
}

std::string siteNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of(kDirectoryMarks);
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  if (endsWithExtension(name)) name.remove_suffix(kSiteFileExtension.size());
  return std::string(name);
}

}  // namespace solvek

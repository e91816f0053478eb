#include "cli/site_argument.hpp"

#include <algorithm>
#include <utility>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "model/loaded_site.hpp"

namespace solvek {

namespace {

// Arguments are host paths: "/" alone separates.
constexpr char kDirectoryMark = '/';

}  // namespace

std::string siteFileOf(std::string_view argument) {
  const std::size_t cut = argument.rfind(kDirectoryMark);
  const bool bare = cut == std::string_view::npos;
  const std::string_view name = bare ? argument : argument.substr(cut + 1);
  // A path whose last name has no extension names the site's file as a bare name does, so
  // that "../SITE" never makes or updates a second file beside "../SITE.KTD".
  const bool nameOnly = bare || (name.find('.') == std::string_view::npos && !name.empty());
  if (!nameOnly || hasSiteFileExtension(name)) return std::string(argument);
  return std::string(argument) + std::string(kSiteFileExtension);
}

std::string pathBelow(const std::string& directory) {
  return directory.ends_with('/') ? directory : directory + '/';
}

std::string siteFileOnDisk(Disk& disk, const std::string& file) {
  try {
    if (std::optional<std::string> onDisk = disk.existingPath(file)) return *std::move(onDisk);
  } catch (const Failure&) {
    // Reading it says what is wrong with the path.
  }
  return file;
}

SiteArgument siteArgumentOnDisk(Disk& disk, std::string_view argument) {
  if (argument.ends_with('/')) return {std::string(argument), true};
  const std::string file = siteFileOf(argument);
  try {
    // A directory before a name in another letter case, which reads the
    // whole directory.
    const std::string directory(argument);
    if (disk.existingPath(pathBelow(directory))) return {directory, true};
  } catch (const Failure&) {
    // Reading the site file says what is wrong with the path.
  }
  return {siteFileOnDisk(disk, file)};
}

std::vector<DirectoryEntry> siteFilesIn(Disk& disk, const std::string& directory) {
  std::vector<DirectoryEntry> entries =
      disk.list(pathBelow(directory) + "*" + std::string(kSiteFileExtension));
  std::erase_if(entries, [](const DirectoryEntry& entry) { return entry.isDirectory; });
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace solvek

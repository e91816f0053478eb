#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.hpp"

namespace solvek {

/// The file a SITE argument names. A bare name without a directory part is
/// the site of that name in the current directory, "NAME.KTD", and a path
/// whose last name has no extension ("../NAME") that site in its directory;
/// a name that already ends in ".KTD" (any letter case), and any other path,
/// stands as it is. Existing files are found whatever their
/// letter case, as the screens find them.
std::string siteFileOf(std::string_view argument);

/// What a SITE argument names on the disk: a site file (as it is on disk, or
/// as typed when there is none, for reading to say why), or a directory.
struct SiteArgument {
  std::string path;
  bool directory = false;
};

/// A SITE argument whose site file is not there as typed (the caller tried
/// it first), found on the disk: the directory the argument names, else its
/// site file in another letter case.
SiteArgument siteArgumentOnDisk(Disk& disk, std::string_view argument);

/// The site file a path names as it is on disk: the path as typed when the
/// file is there, else its last name in another letter case, as the screens
/// find a site; the path as typed when there is neither.
std::string siteFileOnDisk(Disk& disk, const std::string& file);

/// The site files of a directory: every regular file in it named *.KTD,
/// whatever the letter case of the extension, in byte order of name. Fails
/// as the disk's listing fails, for a path that names no directory too.
std::vector<DirectoryEntry> siteFilesIn(Disk& disk, const std::string& directory);

/// A directory's path as the start of the paths below it: "net" -> "net/".
std::string pathBelow(const std::string& directory);

}  // namespace solvek

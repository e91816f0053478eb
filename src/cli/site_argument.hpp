#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.hpp"

namespace solvek {

/// The file a SITE argument names. A bare name without a directory part is
/// the site of that name in the current directory, "NAME.KTD"; a name that
/// already ends in ".KTD" (any letter case), and every path with a
/// directory, stands as it is. Existing files are found whatever their
/// letter case, as the screens find them.
std::string siteFileOf(std::string_view argument);

/// The site files of a directory: every regular file in it named *.KTD,
/// whatever the letter case of the extension, in byte order of name, as
/// paths below it. Fails as the disk's listing fails, for a path that names
/// no directory too.
std::vector<std::string> siteFilesIn(Disk& disk, const std::string& directory);

/// The site name of a file: its last name without ".KTD".
std::string siteNameOf(std::string_view path);

/// Why a new site cannot have a name typed on the command line (UTF-8), or
/// nothing when the menu could have typed it: at most eight characters, each
/// of Latin-1, none that a site name cannot hold.
std::optional<std::string> newSiteNameProblem(std::string_view name);

}  // namespace solvek

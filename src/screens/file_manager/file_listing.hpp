#pragma once

#include <string>

#include "platform/console.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// One entry in its 18 columns: the name padded to 8, "." and the extension
/// padded to 4 in all, then "<DIR> " or 6 spaces ("SITE1   .KTD      ").
/// A part too long for its columns is cut, its last column showing "~", so
/// the columns stay aligned; a control character shows as "?".
std::string listingEntryText(const DirectoryEntry& entry);

/// Writes the listing of `pattern` at row 1: the current directory of its
/// drive, then the matching entries four to a row from row 2, then the free
/// space of its directory. Stops where the disk fails or nothing matches,
/// leaving what it has written; a long listing scrolls the screen.
void writeSiteFileListing(Console& console, Disk& disk, const std::string& pattern);

}  // namespace solvek

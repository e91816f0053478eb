#pragma once

#include <string>

#include "platform/disk.hpp"

namespace solvek {

/// Deletes, in the order the disk lists them, the site files that match a
/// name ending in ".KTD" whose last part may hold "*" and "?". Only regular,
/// non-hidden files of that one directory go; a link goes, never what it
/// points to. Files deleted before a failure stay deleted.
void deleteMatchingSiteFiles(Disk& disk, const std::string& pattern);

}  // namespace solvek

#pragma once

#include <string>

#include "files/listing_state.hpp"
#include "model/program_settings.hpp"
#include "platform/disk.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Deletes, in the order the disk lists them, the site files that match a
/// name ending in ".KTD" whose last part may hold "*" and "?". Only regular,
/// non-hidden files of that one directory go; a link goes, never what it
/// points to. Files deleted before a failure stay deleted.
void deleteMatchingSiteFiles(Disk& disk, const std::string& pattern);

/// Asks for a name, which may hold "*" and "?", and deletes the site files
/// that match it once the user confirms; a failure ends it silently.
ListingState deleteSiteFiles(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

#pragma once

#include <string>

#include "model/program_settings.hpp"
#include "platform/disk.hpp"
#include "platform/platform.hpp"
#include "screens/file_manager/listing_state.hpp"

namespace solvek {

/// Deletes the site files a name text means, ".KTD" appended. With "*" or
/// "?" in its last part, every match goes, in the order the disk lists them;
/// without, only the one file opening that name would read, never its case
/// twins. A name whose last part is blank or starts with "." means nothing.
/// Only regular, non-hidden files of that one directory go; a link goes,
/// never what it points to. Files deleted before a failure stay deleted. A
/// name with wildcards that one file has as its own name deletes that file
/// alone.
void deleteMatchingSiteFiles(Disk& disk, const std::string& nameText);

/// Asks for a name, which may hold "*" and "?", and deletes the site files
/// that match it once the user confirms; a failure ends it silently.
ListingState deleteSiteFiles(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

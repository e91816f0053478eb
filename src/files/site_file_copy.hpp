#pragma once

#include <string>
#include <string_view>

#include "files/listing_state.hpp"
#include "model/program_settings.hpp"
#include "platform/disk.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// The lines of a text, each ended with CR LF. A lone CR or LF, as a file
/// from another system has, ends a line too; a last line without its end
/// gets one.
std::string withFileLineEnds(std::string_view contents);

/// Copies a file line by line. A destination that is the source itself, by
/// another letter case or a link, is refused before anything is written, and
/// a copy that fails leaves the destination as it was.
void copyFileLines(Disk& disk, const std::string& source, const std::string& destination);

/// Asks for a site file and the name of its copy, asks again until the user
/// confirms or leaves, and copies it; a failed copy starts again.
ListingState copySiteFile(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

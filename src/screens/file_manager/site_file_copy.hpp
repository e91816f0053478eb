#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/unit_system.hpp"
#include "model/program_settings.hpp"
#include "platform/disk.hpp"
#include "platform/platform.hpp"
#include "screens/file_manager/listing_state.hpp"

namespace solvek {

/// The lines of a text, each ended with CR LF. A lone CR or LF, as a file
/// from another system has, ends a line too; a last line without its end
/// gets one.
std::string withFileLineEnds(std::string_view contents);

/// Copies a site file line by line, its source read no further than any file
/// SOLVEK writes. A destination that is the source itself, by another letter
/// case or a link, fails before anything is written, and a copy that fails
/// leaves the destination as it was. An existing destination that opening a
/// site under `units` would take for no site file, or a link of its name that
/// points nowhere, is left exactly as it is: the reason is returned.
std::optional<Failure> copyFileLines(Disk& disk, const std::string& source,
                                     const std::string& destination, UnitSystem units);

/// Asks for a site file and the name of its copy, asks again until the user
/// confirms or leaves, and copies it; a failed copy starts again.
ListingState copySiteFile(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

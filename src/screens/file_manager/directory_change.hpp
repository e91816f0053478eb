#pragma once

#include "model/program_settings.hpp"
#include "platform/platform.hpp"
#include "screens/file_manager/listing_state.hpp"

namespace solvek {

/// Edits the working directory until one passes the directory test and the
/// settings are saved, or until the user keeps the old one after a failed
/// test.
ListingState changeDirectory(Platform& platform, ProgramSettings& settings);

}  // namespace solvek

#pragma once

#include "files/listing_state.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Edits the working directory until one passes the directory test and the
/// settings are saved, or until the user keeps the old one after a failed
/// test.
ListingState changeDirectory(Platform& platform, ProgramSettings& settings);

}  // namespace solvek

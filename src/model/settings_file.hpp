#pragma once

#include <string>

#include "model/program_settings.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// The settings file, in the current directory of the process.
inline constexpr const char* kSettingsFileName = "ETODIR";

/// Reads the four settings, each stored as soon as it is read. A missing,
/// short or over-long file fails, leaving what was read so far in `settings`.
void loadSettings(Disk& disk, ProgramSettings& settings);

/// The same, except that a missing file is no failure: false, and nothing
/// read. Every first start has none.
bool loadSettingsIfPresent(Disk& disk, ProgramSettings& settings);

/// Creates or replaces the settings file. A failed save leaves the old file
/// as it was, and still fails.
void saveSettings(Disk& disk, const ProgramSettings& settings);

/// Proves that files can be written with the directory text as their prefix.
/// A user's own file named "COPY" there is never touched.
void testDirectoryWritable(Disk& disk, const std::string& directory);

}  // namespace solvek

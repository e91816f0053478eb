#pragma once

#include "platform/platform.hpp"
#include "platform/posix/posix_disk.hpp"
#include "support/temp_directory.hpp"
#include "support/test_platform.hpp"

namespace solvek::testing {

/// A whole machine on the real disk, whose drive C: is a fresh temporary
/// directory: for tests of what the host's files do.
struct PosixTestPlatform : TestDevices {
  TempDirectory directory;
  PosixDisk disk{directory.path()};
  Platform platform{console, keyboard, disk, clock, speaker};
};

}  // namespace solvek::testing

#pragma once

#include "platform/platform.hpp"
#include "platform/posix_disk.hpp"
#include "support/fake_devices.hpp"
#include "support/scripted_keyboard.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {

/// A whole machine for a screen test: the in-memory grid, scripted keys, a
/// fixed date, a beep counter, and a real disk whose drive C: is a fresh
/// temporary directory.
struct TestPlatform {
  TempDirectory directory;
  Console console;
  ScriptedKeyboard keyboard;
  PosixDisk disk{directory.path()};
  FixedClock clock;
  CountingSpeaker speaker;
  Platform platform{console, keyboard, disk, clock, speaker};
};

}  // namespace solvek::testing

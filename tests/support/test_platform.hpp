#pragma once

#include "platform/platform.hpp"
#include "support/fake_devices.hpp"
#include "support/memory_disk.hpp"
#include "support/scripted_keyboard.hpp"

namespace solvek::testing {

/// The devices of a test machine other than its disk: the in-memory grid,
/// scripted keys, a fixed date and a beep counter.
struct TestDevices {
  Console console;
  ScriptedKeyboard keyboard;
  FixedClock clock;
  CountingSpeaker speaker;
};

/// A whole machine for a screen test, on a disk in memory whose drive C:
/// starts empty.
struct TestPlatform : TestDevices {
  MemoryDisk disk;
  Platform platform{console, keyboard, disk, clock, speaker};
};

}  // namespace solvek::testing

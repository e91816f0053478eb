#pragma once

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/disk.hpp"
#include "platform/keyboard.hpp"
#include "platform/speaker.hpp"

namespace solvek {

/// The machine a screen works on. Screens reach the terminal, the files, the
/// date and the bell only through these.
struct Platform {
  Console& console;
  Keyboard& keyboard;
  Disk& disk;
  Clock& clock;
  Speaker& speaker;
};

}  // namespace solvek

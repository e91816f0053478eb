#pragma once

#include <cstdint>
#include <string>

#include "screens/file_manager/file_manager.hpp"
#include "support/faulty_disk.hpp"
#include "support/test_platform.hpp"

namespace solvek::testing {

inline constexpr std::uint64_t kFreeBytes = 123456789;
inline constexpr const char* kFreeSpaceRow = " 123456789 Bytes free";
inline constexpr const char* kKeyLegend =
    "F1 - change directory      F5 - copy file      F10 - delete file      Esc - exit";

/// The file manager on an empty drive C: in memory, with a disk that can be
/// told to fail and a fixed free space. Normal colours are 15 on 0.
struct FileManagerMachine : OnFaultyDisk<TestPlatform> {
  explicit FileManagerMachine(std::string workingDirectory = "C:\\") {
    settings.workingDirectory = std::move(workingDirectory);
    machine.disk.setFreeBytes(kFreeBytes);
  }

  ProgramSettings settings;
  FileManager manager{platform, settings};

  Console& console = machine.console;
  ScriptedKeyboard& keyboard = machine.keyboard;
  MemoryDisk& drive = machine.disk;
  int beeps() const { return machine.speaker.beeps; }
};

/// A text padded with spaces to a whole row.
inline std::string fullRow(std::string text) {
  text.resize(Console::kColumns, ' ');
  return text;
}

}  // namespace solvek::testing

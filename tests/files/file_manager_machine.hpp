#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_manager.hpp"
#include "support/faulty_disk.hpp"
#include "support/test_platform.hpp"

namespace solvek::testing {

/// Passes everything to a real disk but reports a fixed free space, so that
/// a test can assert the free-space row exactly. A directory the real disk
/// cannot find still fails.
class FixedSpaceDisk : public Disk {
 public:
  FixedSpaceDisk(Disk& real, std::uint64_t freeBytes) : real_(real), freeBytes_(freeBytes) {}

  std::string readFile(const std::string& path) override { return real_.readFile(path); }
  FileContents readFileUpTo(const std::string& path, std::size_t maxBytes) override {
    return real_.readFileUpTo(path, maxBytes);
  }
  FileIdentity writeFile(const std::string& path, const std::string& contents) override {
    return real_.writeFile(path, contents);
  }
  std::optional<FileIdentity> identify(const std::string& path) override {
    return real_.identify(path);
  }
  void removeFile(const std::string& path) override { real_.removeFile(path); }
  void removeMatching(const std::string& pattern) override { real_.removeMatching(pattern); }
  std::vector<DirectoryEntry> list(const std::string& pattern) override {
    return real_.list(pattern);
  }
  std::uint64_t freeBytes(const std::string& path) override {
    real_.freeBytes(path);
    return freeBytes_;
  }
  std::string currentDirectoryOfDrive(const std::string& path) override {
    return real_.currentDirectoryOfDrive(path);
  }
  void probeWritable(const std::string& path) override { real_.probeWritable(path); }
  bool sameFile(const std::string& first, const std::string& second) override {
    return real_.sameFile(first, second);
  }

 private:
  Disk& real_;
  std::uint64_t freeBytes_;
};

inline constexpr std::uint64_t kFreeBytes = 123456789;
inline constexpr const char* kFreeSpaceRow = " 123456789 Bytes free";
inline constexpr const char* kKeyLegend =
    "F1 - change directory      F5 - copy file      F10 - delete file      Esc - exit";

/// The file manager on a real temporary drive C:, with a disk that can be
/// told to fail and a fixed free space. Normal colours are 15 on 0.
struct FileManagerMachine {
  explicit FileManagerMachine(std::string workingDirectory = "C:\\") {
    settings.workingDirectory = std::move(workingDirectory);
  }

  TestPlatform machine;
  FaultyDisk faulty{machine.disk};
  FixedSpaceDisk disk{faulty, kFreeBytes};
  Platform platform{machine.console, machine.keyboard, disk, machine.clock, machine.speaker};
  ProgramSettings settings;
  FileManager manager{platform, settings};

  Console& console = machine.console;
  ScriptedKeyboard& keyboard = machine.keyboard;
  const TempDirectory& drive = machine.directory;
  int beeps() const { return machine.speaker.beeps; }
};

/// A text padded with spaces to a whole row.
inline std::string fullRow(std::string text) {
  text.resize(Console::kColumns, ' ');
  return text;
}

}  // namespace solvek::testing

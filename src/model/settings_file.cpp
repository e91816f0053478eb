/*
 * Keeps the program settings as four text lines and reads them back: the directory text, then the
 * background, foreground and unit system numbers. Both loaders hand the file's bytes to one shared
 * reader and differ in how they treat a missing file. A value is known by its position alone, so
 * the order of the reads and the order of the writes must change together.
 */
#include "model/settings_file.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "core/item_reader.hpp"
#include "core/number_text.hpp"

namespace solvek {

namespace {
// The scratch name the directory test stands for; the disk probes with a
// name of its own beside it.
constexpr const char* kScratchFileName = "COPY";
}  // namespace

namespace {

void readSettings(std::string contents, ProgramSettings& settings) {
  ItemReader reader(std::move(contents), FailureLocation::SettingsRead);
  settings.workingDirectory = reader.readText();
  settings.backgroundColour = reader.readNumber();
  settings.foregroundColour = reader.readNumber();
  settings.unitSystem = reader.readNumber();
}

}  // namespace

void loadSettings(Disk& disk, ProgramSettings& settings) {
  readSettings(
      atLocation(FailureLocation::SettingsRead,
                 [&] { return disk.readFileUpTo(kSettingsFileName, kLongestProgramFile).bytes; }),
      settings);
}

bool loadSettingsIfPresent(Disk& disk, ProgramSettings& settings) {
  std::optional<FileContents> file = atLocation(FailureLocation::SettingsRead, [&] {
    return disk.readFileIfPresent(kSettingsFileName, kLongestProgramFile);
  });
  if (!file) return false;
  readSettings(std::move(file->bytes), settings);
  return true;
}

void saveSettings(Disk& disk, const ProgramSettings& settings) {
  // The whole text is built before the disk is called, so the file is written in one piece.
  std::string contents = textLine(settings.workingDirectory);
  contents += kLineEnd;
  for (float value : {settings.backgroundColour, settings.foregroundColour, settings.unitSystem}) {
    contents += freeFormNumberText(value);
    contents += kLineEnd;
  }
  atLocation(FailureLocation::SettingsWrite, [&] { disk.writeFile(kSettingsFileName, contents); });
}

void testDirectoryWritable(Disk& disk, const std::string& directory) {
  // The name is joined with no separator, as in siteFilePath: "C:\DATA\" probes beside
  // "C:\DATA\COPY", but "C:\DATA" beside "C:\DATACOPY".
  atLocation(FailureLocation::DirectoryTest,
             [&] { disk.probeWritable(directory + kScratchFileName); });
}

}  // namespace solvek

#pragma once

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Lists the site files of the working directory; changes the directory,
/// copies and deletes site files. Next: the menu, afresh.
class FileManager {
 public:
  FileManager(Platform& platform, ProgramSettings& settings)
      : platform_(platform), settings_(settings) {}

  /// Shows the listing and handles keys until Esc.
  Step run();

  /// F1: edits the working directory until one passes the directory test and
  /// the settings are saved, or until the user keeps the old one after a
  /// failed test.
  void changeDirectory();
  /// F5: copies one site file to another name, line by line.
  void copySiteFile();
  /// F10: deletes the site files that match a name with "*" and "?".
  void deleteSiteFiles();

 private:
  void drawScreen();

  Platform& platform_;
  ProgramSettings& settings_;
  // Set by every operation when it ends, so the screen is drawn again and
  // the listing shows the disk as it now stands.
  bool refreshFlag_ = false;
};

}  // namespace solvek

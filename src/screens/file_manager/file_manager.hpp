#pragma once

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "platform/key.hpp"
#include "platform/platform.hpp"
#include "screens/file_manager/listing_state.hpp"

namespace solvek {

/// Lists the site files of the working directory; F1 changes the directory,
/// F5 copies and F10 deletes site files. Next: the menu, afresh.
class FileManager {
 public:
  FileManager(Platform& platform, ProgramSettings& settings)
      : platform_(platform), settings_(settings) {}

  /// Shows the listing and handles keys until Esc.
  Step run();

 private:
  void drawScreen();
  ListingState operate(KeyCode code);

  Platform& platform_;
  ProgramSettings& settings_;
};

}  // namespace solvek

#pragma once

#include "platform/platform.hpp"
#include "shell/program_settings.hpp"
#include "shell/step.hpp"

namespace solvek {

/// Lists the site files of the working directory; changes the directory,
/// copies and deletes site files. Next: the menu, afresh.
class FileManager {
 public:
  FileManager(Platform& platform, ProgramSettings& settings)
      : platform_(platform), settings_(settings) {}

  Step run();

 private:
  Platform& platform_;
  ProgramSettings& settings_;
};

}  // namespace solvek

#pragma once

#include "platform/platform.hpp"
#include "shell/program_settings.hpp"
#include "shell/step.hpp"

namespace solvek {

/// Shows the title screen until Enter, or Esc and a declined exit: then the
/// site menu comes next. `Step::End` when the user confirmed the exit.
Step showTitleScreen(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

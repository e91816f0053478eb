#pragma once

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Shows the title screen until Enter, or Esc and a declined exit: then the
/// site menu comes next. `Step::End` when the user confirmed the exit.
Step showTitleScreen(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

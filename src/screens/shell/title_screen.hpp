#pragma once

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Draws the title screen, leaving the normal colours set.
void drawTitleScreen(Console& console, const ProgramSettings& settings);

/// Shows the title screen until Enter, or Esc and a declined exit: then the
/// site menu comes next. `Step::End` when the user confirmed the exit.
Step showTitleScreen(Platform& platform, const ProgramSettings& settings);

}  // namespace solvek

#pragma once

#include "core/step.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// Restores the user's settings (or the defaults, silently) and shows the
/// title screen. Returns the site menu as the next step, or `Step::End`
/// when the user confirmed the exit on the title screen.
Step startUp(Platform& platform, ProgramSettings& settings);

/// The screen cleared in bright white on black, as the program leaves it.
void endProgram(Console& console);

}  // namespace solvek

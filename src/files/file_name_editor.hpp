#pragma once

#include <string>

#include "platform/platform.hpp"
#include "shell/program_settings.hpp"

namespace solvek {

/// Edits a file name in place at (row, column), shown in reverse colours
/// while it is edited, and gives it back standing in normal colours. Enter
/// ends it, and so does a point (not added: names are typed without their
/// extension) or Backspace on a text of one character or none; Del empties
/// it. No length limit: the callers judge the result.
std::string editFileName(Platform& platform, const ProgramSettings& settings, int row, int column,
                         std::string text);

}  // namespace solvek

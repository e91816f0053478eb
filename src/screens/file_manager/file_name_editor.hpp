#pragma once

#include <cstddef>
#include <string>

#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// The longest name text the copy and the delete take from the editor; a
/// longer one is asked for again.
inline constexpr std::size_t kLongestFileNameText = 30;

/// Edits a file name in place at (row, column), shown in reverse colours
/// while it is edited, and gives it back standing in normal colours. Enter
/// ends it, and so does a point (not added: names are typed without their
/// extension) or Backspace on a text of one character or none; Del empties
/// it. No length limit: the callers judge the result.
std::string editFileName(Platform& platform, const ProgramSettings& settings, int row, int column,
                         std::string text);

}  // namespace solvek

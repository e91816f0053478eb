#pragma once

#include <string>

#include "core/failure.hpp"
#include "model/program_settings.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// The exit question on row 1. True when the user confirmed (Esc, Y or y):
/// the caller then ends the program. False after N or n, with row 1 blank
/// again and the answering key used up.
bool confirmExit(Platform& platform, const ProgramSettings& settings);

/// Asks on row 1, as the exit question does, whether to write over a file
/// that another program changed since this run read it. True after Y or y,
/// false after N or n; every other key is ignored, Esc included, since it
/// is the key that started the save. Row 1 is blank again afterwards.
bool confirmOverwrite(Platform& platform, const ProgramSettings& settings,
                      const std::string& fileName);

/// Reports a failure on row 23 and waits for Enter or Esc; row 23 is blank
/// afterwards. Neither retries nor closes anything.
void showDeviceError(Platform& platform, const ProgramSettings& settings, const Failure& failure);

}  // namespace solvek

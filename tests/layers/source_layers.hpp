#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace solvek::testing {

/// Every include and library link under `sourceRoot` (the src/ folder) that runs
/// against the layers: a folder reaching one above it or a sibling screen, code
/// outside the platform reaching curses, terminfo or POSIX, a screen reaching a
/// platform implementation. One line per offence, "file: what".
std::vector<std::string> layerViolations(const std::filesystem::path& sourceRoot);

}  // namespace solvek::testing

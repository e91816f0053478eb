#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace solvek::testing {

/// Every include, library link and built file under `sourceRoot` (the src/
/// folder) that runs against the layers: a folder reaching one above it or a
/// sibling screen, curses or terminfo outside the terminal library, POSIX
/// outside the POSIX disk and the terminal, file streams outside the POSIX
/// disk, a platform library reaching one it does not link, a screen reaching a
/// platform implementation, an outside library a SOLVEK library may not link,
/// a CMake list building a file of another folder. Each platform file belongs
/// to the library its CMake list builds it into. One line per offence,
/// "file:line: what".
std::vector<std::string> layerViolations(const std::filesystem::path& sourceRoot);

}  // namespace solvek::testing

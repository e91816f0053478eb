/*
 * Runs layerViolations over two trees: the project's own source folder, which must give an empty
 * list, and a small planted tree whose offences are known line by line. The second test compares
 * the whole list, so a missed offence, a false alarm and a changed order each fail it. The planted
 * files must be written before the call, since the checker reads them from disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "layers/source_layers.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

namespace fs = std::filesystem;

// Comparing with an empty list rather than checking a size makes a failure print each offending
// file, line and subject.
TEST(Layers, NoSourceFileReachesAboveItsLayerOrPastThePlatform) {
  EXPECT_EQ(layerViolations(SOLVEK_SOURCE_DIR), std::vector<std::string>{});
}

// Parent folders come first because an ofstream does not create them. The temporary stream closes
// at the end of its statement, so the text is on disk before layerViolations reads it.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The fence must bite: each offence it guards against, planted in a small tree.
TEST(Layers, ReportsEveryKindOfOffenceWithItsFileAndLine) {
  TempDirectory root;
  const fs::path src = root.path();
  write(src / "site/site_menu.cpp",
        "#include <curses.h>\n#include \"site/site_menu.hpp\"\n#include <fstream>\n");
  write(src / "files/copy.cpp", "#include <unistd.h>\n#include \"forecast/spreadsheet.hpp\"\n");
  write(src / "eto/penman.cpp", "#include \"model/site_file.hpp\"\n#include <cmath>\n");
  write(src / "model/site_file.cpp", "#include \"platform/posix_disk.hpp\"\n");
  write(src / "model/CMakeLists.txt",
        "add_library(solvek_model site_file.cpp)\n"
        "# a comment: target_link_libraries(solvek_model PRIVATE ncursesw)\n"
        "target_link_libraries(solvek_model PUBLIC solvek_platform_api\n"
        "                      PRIVATE ncursesw)\n"
        "target_sources(solvek_model PRIVATE ../platform/posix_disk.cpp)\n"
        "target_link_libraries(solvek_model PRIVATE solvek_posix)\n");
  write(src / "shell/dialogs.cpp", "#  include \"platform/key_decoder.hpp\"\n");
  // The header is one of the platform interfaces, but core may include no other folder, so the
  // layer rule answers first.
  write(src / "core/step.hpp", "#include \"platform/disk.hpp\"\n");
  write(src / "platform/CMakeLists.txt",
        "add_library(solvek_platform_api console.cpp)\n"
        "add_library(solvek_host_mapping path_mapping.cpp)\n"
        "add_library(solvek_posix posix_disk.cpp file_descriptor.hpp)\n"
        "target_link_libraries(solvek_posix PUBLIC solvek_platform_api acl)\n"
        "add_library(solvek_curses INTERFACE)\n"
        "target_link_libraries(solvek_curses INTERFACE ${SOLVEK_CURSES_LIBRARIES} acl)\n"
        "add_library(solvek_terminal ncurses_presenter.cpp)\n"
        "target_link_libraries(solvek_terminal PRIVATE solvek_curses)\n"
        "target_link_libraries(solvek_host_mapping PUBLIC solvek_posix)\n");
  // No list names this header and there is no disk.cpp either, so it counts as part of
  // solvek_platform_api and may use neither curses nor file streams.
  write(src / "platform/disk.hpp", "#include <curses.h>\n#include <fstream>\n");
  // Listed under solvek_posix above, so this header may include unistd.h.
  write(src / "platform/file_descriptor.hpp", "#include <unistd.h>\n");
  write(src / "platform/posix_disk.cpp",
        "#include <unistd.h>\n#include <fstream>\n#include \"platform/file_descriptor.hpp\"\n"
        "#include <term.h>\n");
  write(src / "platform/path_mapping.cpp", "#include <fcntl.h>\n#include \"core/failure.hpp\"\n");
  write(src / "platform/console.cpp", "#include \"platform/posix_disk.hpp\"\n");
  write(src / "platform/ncurses_presenter.cpp",
        "#include <curses.h>\n#include <termios.h>\n#include \"platform/disk.hpp\"\n"
        "#include \"platform/posix_disk.hpp\"\n");
  // The root main.cpp is exempt, so none of these three includes appears below.
  write(src / "main.cpp",
        "#include <curses.h>\n#include <fstream>\n#include \"platform/posix_disk.hpp\"\n");
  write(src / "eto/CMakeLists.txt", "target_link_libraries(solvek_eto PUBLIC solvek_model)\n");

  EXPECT_EQ(
      layerViolations(src),
      (std::vector<std::string>{
          "core/step.hpp:1: includes a layer above or beside it: platform/disk.hpp",
          "eto/CMakeLists.txt:1: links a layer above or beside it: solvek_model",
          "eto/penman.cpp:1: includes a layer above or beside it: model/site_file.hpp",
          "files/copy.cpp:1: POSIX outside the POSIX disk and the terminal: unistd.h",
          "files/copy.cpp:2: includes a layer above or beside it: forecast/spreadsheet.hpp",
          "model/CMakeLists.txt:4: solvek_model may not link ncursesw",
          "model/CMakeLists.txt:5: builds a file of another folder: ../platform/posix_disk.cpp",
          "model/CMakeLists.txt:6: links past the platform interfaces: solvek_posix",
          "model/site_file.cpp:1: reaches past the platform interfaces: platform/posix_disk.hpp",
          "platform/CMakeLists.txt:6: solvek_curses may not link acl",
          "platform/CMakeLists.txt:9: solvek_host_mapping may not link solvek_posix",
          "platform/console.cpp:1: solvek_platform_api may not reach platform/posix_disk.hpp",
          "platform/disk.hpp:1: curses outside the terminal: curses.h",
          "platform/disk.hpp:2: file access outside the POSIX disk: fstream",
          "platform/ncurses_presenter.cpp:4: solvek_terminal may not reach platform/posix_disk.hpp",
          "platform/path_mapping.cpp:1: POSIX outside the POSIX disk and the terminal: fcntl.h",
          "platform/posix_disk.cpp:4: curses outside the terminal: term.h",
          "shell/dialogs.cpp:1: reaches past the platform interfaces: platform/key_decoder.hpp",
          "site/site_menu.cpp:1: curses outside the terminal: curses.h",
          "site/site_menu.cpp:3: file access outside the POSIX disk: fstream",
      }));
}

}  // namespace
}  // namespace solvek::testing

/*
 * Checks the layering rules twice: once on the real source tree, which must give no offences, and
 * once on a small planted tree, which must give an exact list. The second test writes source and
 * CMake files into a temporary directory, mixing offences with lines that have to pass, and then
 * runs layerViolations over it. The result is compared as a whole vector, so a missed offence, a
 * false alarm, a wrong line number or a change of order fails it. The expected list is sorted by
 * path and then by line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "layers/source_layers.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

namespace fs = std::filesystem;

// Comparing with an empty vector, rather than asking whether the result is empty, makes a failure
// print the offending lines. SOLVEK_SOURCE_DIR has to be defined by the build.
TEST(Layers, NoSourceFileReachesAboveItsLayerOrPastThePlatform) {
  EXPECT_EQ(layerViolations(SOLVEK_SOURCE_DIR), std::vector<std::string>{});
}

// Creates the parent folders first, since ofstream makes none. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the tree is scanned.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The fence must bite: each offence it guards against, planted in a small tree.
TEST(Layers, ReportsEveryKindOfOffenceWithItsFileAndLine) {
  TempDirectory root;
  const fs::path src = root.path();
  write(src / "screens/site_menu/site_menu.cpp",
        "#include <curses.h>\n#include \"screens/site_menu/site_menu.hpp\"\n#include <fstream>\n");
  // One screen may not include another: they stand beside each other.
  write(src / "screens/file_manager/copy.cpp",
        "#include <unistd.h>\n#include \"screens/spreadsheet/spreadsheet.hpp\"\n");
  // Spaces between the hash and the word must not hide an include.
  write(src / "screens/shell/dialogs.cpp", "#  include \"platform/terminal/key_decoder.hpp\"\n");
  write(src / "eto/penman.cpp", "#include \"model/site_file.hpp\"\n#include <cmath>\n");
  write(src / "eto/CMakeLists.txt", "target_link_libraries(solvek_eto PUBLIC solvek_model)\n");
  // The model may use platform/disk.hpp but not the console beside it, so the third include
  // passes.
  write(src / "model/site_file.cpp",
        "#include \"platform/posix/posix_disk.hpp\"\n#include \"platform/console.hpp\"\n"
        "#include \"platform/disk.hpp\"\n");
  write(src / "model/CMakeLists.txt",
        "add_library(solvek_model site_file.cpp)\n"
        "# a comment: target_link_libraries(solvek_model PRIVATE ncursesw)\n"
        "target_link_libraries(solvek_model PUBLIC solvek_platform\n"
        "                      PRIVATE ncursesw)\n"
        "target_sources(solvek_model PRIVATE ../platform/posix/posix_disk.cpp)\n"
        "target_link_libraries(solvek_model PRIVATE solvek_posix)\n");
  // solvek_batch and the CSV variable pass; the other three entries give one offence on each line.
  write(src / "reports/CMakeLists.txt",
        "solvek_library(solvek_reports SOURCES text_report.cpp ../cli/eto_command.cpp\n"
        "  PUBLIC solvek_batch solvek_cli\n"
        "  PRIVATE nlohmann_json::nlohmann_json ${SOLVEK_CSV_LIBRARY})\n");
  write(src / "core/step.hpp", "#include \"platform/disk.hpp\"\n");
  // A link downwards, to the core, passes.
  write(src / "platform/CMakeLists.txt",
        "solvek_library(solvek_platform SOURCES console.cpp PUBLIC solvek_core)\n");
  write(src / "platform/disk.hpp", "#include <curses.h>\n#include <fstream>\n");
  // A nested platform folder is a layer of its own, so its parent may not include from it.
  write(src / "platform/console.cpp", "#include \"platform/posix/posix_disk.hpp\"\n");
  write(src / "platform/host_paths/CMakeLists.txt",
        "solvek_library(solvek_host_paths SOURCES path_mapping.cpp\n"
        "  PUBLIC solvek_core solvek_posix)\n");
  write(src / "platform/host_paths/path_mapping.cpp",
        "#include <fcntl.h>\n#include \"core/failure.hpp\"\n");
  // Passes whole: acl is allowed to this target, though not to solvek_curses below.
  write(src / "platform/posix/CMakeLists.txt",
        "solvek_library(solvek_posix SOURCES posix_disk.cpp\n"
        "  PUBLIC solvek_platform solvek_host_paths acl)\n");
  write(src / "core/CMakeLists.txt", "solvek_library(solvek_core SOURCES number_text.cpp)\n");
  write(src / "batch/CMakeLists.txt",
        "solvek_library(solvek_batch SOURCES batch_row.cpp PUBLIC solvek_core Threads::Threads)\n");
  write(src / "platform/posix/posix_disk.cpp",
        "#include <unistd.h>\n#include <fstream>\n#include \"platform/posix/file_descriptor.hpp\"\n"
        "#include <term.h>\n#include \"platform/host_paths/path_mapping.hpp\"\n");
  write(src / "platform/terminal/CMakeLists.txt",
        "add_library(solvek_curses INTERFACE)\n"
        "target_link_libraries(solvek_curses INTERFACE ${SOLVEK_CURSES_LIBRARIES} acl)\n"
        "solvek_library(solvek_terminal SOURCES ncurses_presenter.cpp\n"
        "  PUBLIC solvek_platform PRIVATE solvek_curses)\n");
  // The terminal may use curses, termios and the disk interface, but not the POSIX disk beside it.
  write(src / "platform/terminal/ncurses_presenter.cpp",
        "#include <curses.h>\n#include <termios.h>\n#include \"platform/disk.hpp\"\n"
        "#include \"platform/posix/posix_disk.hpp\"\n");
  // A folder the rules do not know is an offence in itself, even though its include is harmless.
  write(src / "gadgets/gadget.cpp", "#include \"core/failure.hpp\"\n");
  // The loader may include dlfcn.h but no other POSIX header planted here; the same dlfcn.h in
  // grid is reported.
  write(src / "platform/loader/shared_library.cpp", "#include <dlfcn.h>\n#include <unistd.h>\n");
  write(src / "grid/netcdf_library.cpp", "#include <dlfcn.h>\n");
  // main.cpp lies in no layer folder and may reach all three, so it must not appear in the list.
  write(src / "main.cpp",
        "#include <curses.h>\n#include <fstream>\n#include \"platform/posix/posix_disk.hpp\"\n");

  // One offence a line, as the fence reports it.
  // clang-format off
  EXPECT_EQ(
      layerViolations(src),
      (std::vector<std::string>{
          "core/step.hpp:1: includes a layer above or beside it: platform/disk.hpp",
          "eto/CMakeLists.txt:1: links a layer above or beside it: solvek_model",
          "eto/penman.cpp:1: includes a layer above or beside it: model/site_file.hpp",
          "gadgets/gadget.cpp:1: folder has no layer: gadgets",
          "grid/netcdf_library.cpp:1: POSIX outside the POSIX disk and the terminal: dlfcn.h",
          "model/CMakeLists.txt:4: solvek_model may not link ncursesw",
          "model/CMakeLists.txt:5: builds a file of another folder: ../platform/posix/posix_disk.cpp",
          "model/CMakeLists.txt:6: links a layer above or beside it: solvek_posix",
          "model/site_file.cpp:1: includes a layer above or beside it: platform/posix/posix_disk.hpp",
          "model/site_file.cpp:2: reaches past the disk: platform/console.hpp",
          "platform/console.cpp:1: includes a layer above or beside it: platform/posix/posix_disk.hpp",
          "platform/disk.hpp:1: curses outside the terminal: curses.h",
          "platform/disk.hpp:2: file access outside the POSIX disk: fstream",
          "platform/host_paths/CMakeLists.txt:2: links a layer above or beside it: solvek_posix",
          "platform/host_paths/path_mapping.cpp:1: POSIX outside the POSIX disk and the terminal: fcntl.h",
          "platform/loader/shared_library.cpp:2: POSIX outside the POSIX disk and the terminal: unistd.h",
          "platform/posix/posix_disk.cpp:4: curses outside the terminal: term.h",
          "platform/terminal/CMakeLists.txt:2: solvek_curses may not link acl",
          "platform/terminal/ncurses_presenter.cpp:4: includes a layer above or beside it: platform/posix/posix_disk.hpp",
          "reports/CMakeLists.txt:1: builds a file of another folder: ../cli/eto_command.cpp",
          "reports/CMakeLists.txt:2: links a layer above or beside it: solvek_cli",
          "reports/CMakeLists.txt:3: solvek_reports may not link nlohmann_json::nlohmann_json",
          "screens/file_manager/copy.cpp:1: POSIX outside the POSIX disk and the terminal: unistd.h",
          "screens/file_manager/copy.cpp:2: includes a layer above or beside it: screens/spreadsheet/spreadsheet.hpp",
          "screens/shell/dialogs.cpp:1: includes a layer above or beside it: platform/terminal/key_decoder.hpp",
          "screens/site_menu/site_menu.cpp:1: curses outside the terminal: curses.h",
          "screens/site_menu/site_menu.cpp:3: file access outside the POSIX disk: fstream",
      }));
  // clang-format on
}

}  // namespace
}  // namespace solvek::testing

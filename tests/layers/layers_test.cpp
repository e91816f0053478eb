#include <gtest/gtest.h>

#include <fstream>

#include "layers/source_layers.hpp"
#include "support/temp_directory.hpp"

namespace solvek::testing {
namespace {

namespace fs = std::filesystem;

TEST(Layers, NoSourceFileReachesAboveItsLayerOrPastThePlatform) {
  EXPECT_EQ(layerViolations(SOLVEK_SOURCE_DIR), std::vector<std::string>{});
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The fence must bite: each offence it guards against, planted in a small tree.
TEST(Layers, ReportsEveryKindOfOffence) {
  TempDirectory root;
  const fs::path src = root.path();
  write(src / "site/site_menu.cpp", "#include <curses.h>\n#include \"site/site_menu.hpp\"\n");
  write(src / "files/copy.cpp", "#include <unistd.h>\n#include \"forecast/spreadsheet.hpp\"\n");
  write(src / "eto/penman.cpp", "#include \"model/site_file.hpp\"\n#include <cmath>\n");
  write(src / "model/site_file.cpp", "#include \"platform/posix_disk.hpp\"\n");
  write(src / "shell/dialogs.cpp", "#  include \"platform/ncurses_presenter.hpp\"\n");
  write(src / "core/step.hpp", "#include \"platform/disk.hpp\"\n");
  write(src / "platform/posix_disk.cpp", "#include <unistd.h>\n#include \"core/failure.hpp\"\n");
  write(src / "main.cpp", "#include <curses.h>\n#include \"platform/posix_disk.hpp\"\n");
  write(src / "eto/CMakeLists.txt", "target_link_libraries(solvek_eto PUBLIC solvek_model)\n");

  EXPECT_EQ(
      layerViolations(src),
      (std::vector<std::string>{
          "core/step.hpp: includes a layer above or beside it: platform/disk.hpp",
          "eto/CMakeLists.txt: links a layer above or beside it: solvek_model",
          "eto/penman.cpp: includes a layer above or beside it: model/site_file.hpp",
          "files/copy.cpp: system interface outside the platform: unistd.h",
          "files/copy.cpp: includes a layer above or beside it: forecast/spreadsheet.hpp",
          "model/site_file.cpp: reaches past the platform interfaces: platform/posix_disk.hpp",
          "shell/dialogs.cpp: reaches past the platform interfaces: platform/ncurses_presenter.hpp",
          "site/site_menu.cpp: system interface outside the platform: curses.h",
      }));
}

}  // namespace
}  // namespace solvek::testing

/*
 * Drives the file name editor with scripted keys on a prefilled text at row 22, column 7. A script
 * that ends inside the editor makes the keyboard throw InputClosed, which leaves the half-edited
 * field on the screen for checking.
 */
#include "screens/file_manager/file_name_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/file_manager/file_manager_machine.hpp"
#include "support/grid.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::FileManagerMachine;
using testing::ScriptedKeyboard;

std::string edit(FileManagerMachine& files, const std::string& text) {
  return editFileName(files.platform, files.settings, 22, 7, text);
}

TEST(FileNameEditor, EndsOnEnterAPointOrBackspaceOnOneCharacter) {
  // Del empties the whole text at once, and Backspace on an empty text ends the editor. Up, F1 and
  // Home change nothing, while Esc is stored as character 27 and does not leave.
  const struct {
    std::vector<ScriptedKeyboard::Entry> keys;
    const char* result;
    std::size_t keysLeft;
  } cases[] = {
      {{kEnter}, "C:\\DATA\\", 0},
      // The point ends the name; keys after it are for whoever asks next.
      {{"SITE1.SITE2"}, "C:\\DATA\\SITE1", 5},
      // Seven Backspaces leave "C"; the eighth gives it back.
      {{std::string_view("\b\b\b\b\b\b\b\b")}, "C", 0},
      {{kDel, kEnter}, "", 0},
      {{kDel, kBackspace}, "", 0},
      {{kUp, kF1, kHome, kDel, "X", kEnter}, "X", 0},
      {{kEsc, kEnter}, "C:\\DATA\\\x1b", 0},
  };
  for (const auto& c : cases) {
    FileManagerMachine files;
    for (const auto& key : c.keys)
      files.keyboard.add({key});
    files.keyboard.add({"."});  // shows whether the editor stopped before it
    EXPECT_EQ(edit(files, "C:\\DATA\\"), c.result);
    // The added one is the sentinel point: "SITE1.SITE2" leaves the five keys of SITE2 plus that
    // point, six in all.
    EXPECT_EQ(files.keyboard.remaining(), c.keysLeft + 1) << c.result;
  }
}

TEST(FileNameEditor, EditsInReverseAndLeavesTheTextInNormalColours) {
  FileManagerMachine files;
  files.keyboard.add({"SITE12", kBackspace});
  EXPECT_THROW(edit(files, "C:\\DATA\\"), InputClosed);
  EXPECT_EQ(files.console.text(22, 7, 29), "C:\\DATA\\SITE1                ");
  // The 13 characters of the text are reversed and the other 16 of the 29 cells stay normal.
  EXPECT_TRUE(coloursAre(files.console, 22, 7, 13, 0, 15));
  EXPECT_TRUE(coloursAre(files.console, 22, 20, 16, 15, 0));

  files.keyboard.add({kEnter});
  EXPECT_EQ(edit(files, "C:\\DATA\\SITE1"), "C:\\DATA\\SITE1");
  EXPECT_TRUE(coloursAre(files.console, 22, 7, 29, 15, 0));
}

TEST(FileNameEditor, SetsNoLengthLimit) {
  FileManagerMachine files;
  // One character more than the copy and delete prompts accept, so that limit belongs to the
  // callers.
  const std::string longName(31, 'N');
  files.keyboard.add({std::string_view(longName), kEnter});
  EXPECT_EQ(edit(files, ""), longName);
}

}  // namespace
}  // namespace solvek

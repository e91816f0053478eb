/*
 * Checks the exit confirmation on row 1 and the device-error message on row 23. Both wait for a
 * key they accept and pass over the others. A script without such a key ends in InputClosed and
 * leaves the dialog on the screen, where its text and reversed colours can be read. With an
 * accepted key the call returns, and the tests can check the answer or the cleared row.
 */
#include "screens/shell/dialogs.hpp"

#include <gtest/gtest.h>

#include "support/grid.hpp"
#include "support/test_platform.hpp"

namespace solvek {
namespace {

using testing::coloursAre;
using testing::rowIsBlank;
using testing::TestPlatform;

constexpr const char* kConfirmationBar =
    "       Are you sure you want to exit?  Press <Esc> or Y for YES or N for NO     ";

TEST(ConfirmExit, ShowsOneReverseBarOnRowOneAndIgnoresOtherKeys) {
  TestPlatform machine;
  // None of these keys answers the question, so the call must use them all up and then fail for
  // want of input.
  machine.keyboard.add({kF1, kUp, "a"});
  const ProgramSettings settings;
  EXPECT_THROW(confirmExit(machine.platform, settings), InputClosed);
  EXPECT_EQ(machine.console.rowText(1), kConfirmationBar);
  EXPECT_TRUE(coloursAre(machine.console, 1, 1, 80, 0, 15));
  EXPECT_EQ(machine.speaker.beeps, 0);
}

TEST(ConfirmExit, AnswersByKey) {
  // Esc confirms the exit here, whereas in the file manager's copy and delete questions it
  // abandons the action.
  const struct {
    KeyCode key;
    bool confirmed;
  } cases[] = {{kEsc, true}, {'Y', true}, {'y', true}, {'N', false}, {'n', false}};
  for (const auto& c : cases) {
    TestPlatform machine;
    machine.keyboard.add({c.key});
    EXPECT_EQ(confirmExit(machine.platform, ProgramSettings{}), c.confirmed) << c.key;
    EXPECT_EQ(machine.keyboard.remaining(), 0u);
    // Only after a no is the row required to be blank and back in normal colours.
    if (!c.confirmed) {
      EXPECT_TRUE(rowIsBlank(machine.console, 1));
      EXPECT_TRUE(coloursAre(machine.console, 1, 1, 80, 15, 0));
    }
  }
}

TEST(ShowDeviceError, ReportsAFullDiskOnRow23AndClosesOnEnterOrEsc) {
  for (KeyCode closing : {kEnter, kEsc}) {
    TestPlatform machine;
    machine.keyboard.add({"x", kF1});
    const ProgramSettings settings;
    const Failure full{FailureCode::DiskFull, FailureLocation::SiteFileWrite};
    EXPECT_THROW(showDeviceError(machine.platform, settings, full), InputClosed);
    EXPECT_EQ(machine.console.text(23, 1, 80),
              "  Disk is full - Correct situation and press <Ret> to continue                  ");
    // The bar runs from column 2 to column 79, so the first and last cells of the row are left
    // out.
    EXPECT_TRUE(coloursAre(machine.console, 23, 2, 78, 0, 15));
    // One beep for opening the dialog; the ignored x and F1 add none. It is counted before the
    // second call.
    EXPECT_EQ(machine.speaker.beeps, 1);

    // The first call has used up x and F1, so this key is the first that the second call reads.
    machine.keyboard.add({closing});
    showDeviceError(machine.platform, settings, full);
    EXPECT_TRUE(rowIsBlank(machine.console, 23));
    EXPECT_TRUE(coloursAre(machine.console, 23, 1, 80, 15, 0));
  }
}

TEST(ShowDeviceError, ChoosesItsTextByCode) {
  // The four device failures have texts of their own without a location. The other codes share one
  // text that shows the code and the location as numbers, even when the location is 0.
  const struct {
    FailureCode code;
    int location;
    const char* text;
  } cases[] = {
      {FailureCode::DeviceFault, 0,
       " Device fault - Correct situation and press <Ret> to continue                 "},
      {FailureCode::DeviceTimeout, 0,
       " Device timeout -  Correct situation and press <Ret> to continue              "},
      {FailureCode::OutOfPaper, 0,
       " Out of paper  -  Correct situation and press <Ret> to continue               "},
      {FailureCode::DeviceUnavailable, 0,
       " Device unavailable - Correct situation and press <Ret> to continue           "},
      {FailureCode::FileNotFound, 2420,
       " Error number  53 in line number  2420  Press <Ret> to continue"},
      {FailureCode::FileNotFound, 0,
       " Error number  53 in line number  0  Press <Ret> to continue"},
      {FailureCode::Overflow, 400, " Error number  6 in line number  400  Press <Ret> to continue"},
  };
  for (const auto& c : cases) {
    TestPlatform machine;
    const std::string text = c.text;
    // The cast lets the table give locations as plain numbers, the same ones that the text shows.
    EXPECT_THROW(showDeviceError(machine.platform, ProgramSettings{},
                                 Failure{c.code, static_cast<FailureLocation>(c.location)}),
                 InputClosed);
    EXPECT_EQ(machine.console.text(23, 2, static_cast<int>(text.size())), text);
    EXPECT_TRUE(coloursAre(machine.console, 23, 2, static_cast<int>(text.size()), 0, 15));
  }
}

}  // namespace
}  // namespace solvek

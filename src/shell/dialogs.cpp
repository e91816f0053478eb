/*
 * Puts two blocking messages over a screen already drawn: an exit question on row 1 and a failure
 * report on row 23. Each switches to reverse colours, writes its text, then reads keys until one
 * counts as an answer, dropping the others. Neither saves what it covers, so a caller must redraw
 * anything that stood there.
 */
#include "shell/dialogs.hpp"

#include <string>

#include "core/number_text.hpp"
#include "shell/screen_colours.hpp"

namespace solvek {

namespace {

std::string deviceErrorText(const Failure& failure) {
  switch (failure.code) {
    case FailureCode::DeviceFault:
      return " Device fault - Correct situation and press <Ret> to continue                 ";
    case FailureCode::DeviceTimeout:
      return " Device timeout -  Correct situation and press <Ret> to continue              ";
    case FailureCode::OutOfPaper:
      return " Out of paper  -  Correct situation and press <Ret> to continue               ";
    case FailureCode::DiskFull:
      return " Disk is full - Correct situation and press <Ret> to continue                 ";
    case FailureCode::DeviceUnavailable:
      return " Device unavailable - Correct situation and press <Ret> to continue           ";
    default:
      // The enums' numeric values reach the user here, so renumbering a code or location changes
      // the message.
      return " Error number " + freeFormIntegerText(static_cast<long long>(failure.code)) +
             "in line number " + freeFormIntegerText(static_cast<long long>(failure.location)) +
             " Press <Ret> to continue";
  }
}

}  // namespace

bool confirmExit(Platform& platform, const ProgramSettings& settings) {
  Console& console = platform.console;
  setColours(console, settings, Colours::Reverse);
  console.locate(1, 1);
  console.write("       Are you sure you want to exit?  ");
  console.locate(1, 40);
  console.writeLine("Press ");
  // Its leading space covers the one that ends "Press ": one 80-column bar.
  console.locate(1, 45);
  console.writeLine(" <Esc> or Y for YES or N for NO     ");
  while (true) {
    const KeyCode code = platform.keyboard.nextKey().code();
    // Esc also brings up this question on the menu, so pressing it twice there ends the program.
    if (code == kEsc || code == 'Y' || code == 'y') return true;
    if (code == 'N' || code == 'n') {
      writeAt(console, settings, 1, 1, Colours::Normal, kBlankRow);
      return false;
    }
  }
}

void showDeviceError(Platform& platform, const ProgramSettings& settings, const Failure& failure) {
  Console& console = platform.console;
  setColours(console, settings, Colours::Reverse);
  platform.speaker.beep();
  console.locate(23, 2);
  console.writeLine(deviceErrorText(failure));
  while (true) {
    const KeyCode code = platform.keyboard.nextKey().code();
    if (code == kEnter || code == kEsc) break;
  }
  // The spreadsheet's footer stands on this row too and is wiped with the message; the spreadsheet
  // draws its screen again after a reported failure.
  writeAt(console, settings, 23, 1, Colours::Normal, kBlankRow);
}

}  // namespace solvek

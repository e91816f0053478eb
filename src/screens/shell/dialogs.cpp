/*
 * Puts one-row bars in reverse colours on the screen and waits for a key that answers them:
 * questions on row 1, failure reports on row 23. Afterwards the row is blanked in normal colours,
 * not restored, so a screen that had something there must draw it again. A confirmed exit is the
 * exception: it returns with its question still standing and the reverse colours set.
 */
#include "screens/shell/dialogs.hpp"

#include <string>

#include "core/number_text.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/shell/yes_no_question.hpp"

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
      // A failure without a text of its own shows the numeric values of its code and location.
      return " Error number " + freeFormIntegerText(static_cast<long long>(failure.code)) +
             "in line number " + freeFormIntegerText(static_cast<long long>(failure.location)) +
             " Press <Ret> to continue";
  }
}

}  // namespace

// One space after "exit?".
constexpr int kExitAnswerColumn = 39;

bool confirmExit(Platform& platform, const ProgramSettings& settings) {
  Console& console = platform.console;
  setColours(console, settings, Colours::Reverse);
  console.locate(1, 1);
  // Seven blanks and 30 characters put the question mark on column 37, so the answer column 39
  // leaves one blank between them.
  console.write("       Are you sure you want to exit?  ");
  console.locate(1, 40);
  console.writeLine("Press ");
  // Its leading space covers the one that ends "Press ": one 80-column bar.
  console.locate(1, 45);
  console.writeLine(" <Esc> or Y for YES or N for NO     ");
  // The answer is typed after the question, as a reader expects it.
  console.showTypingCursorAt(1, kExitAnswerColumn);
  // Enter has no answer here and is ignored, while Esc confirms: on the title screen, Esc pressed
  // twice gives Step::End.
  if (askYesNo(platform.keyboard, {.enter = std::nullopt, .esc = Answer::Yes}) == Answer::Yes) {
    return true;
  }
  writeAt(console, settings, 1, 1, Colours::Normal, kBlankRow);
  return false;
}

bool confirmOverwrite(Platform& platform, const ProgramSettings& settings,
                      const std::string& fileName) {
  const std::string asked = " " + fileName + " was changed on disk.  Overwrite it? ";
  std::string question = asked + " Press Y for YES or N for NO";
  // Padded or cut to exactly one row, so the bar spans the screen and a long file name costs the
  // end of the key hint instead of running past the row.
  question.resize(kBlankRow.size(), ' ');
  writeAt(platform.console, settings, 1, 1, Colours::Reverse, question);
  // For "A.KTD" the asked part is 43 characters long, so the cursor stands on column 44, the blank
  // before "Press".
  platform.console.showTypingCursorAt(1, static_cast<int>(asked.size()) + 1);
  // Esc started the save, so it answers nothing here.
  const bool yes = askYesNo(platform.keyboard, {}) == Answer::Yes;
  writeAt(platform.console, settings, 1, 1, Colours::Normal, kBlankRow);
  return yes;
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
  writeAt(console, settings, 23, 1, Colours::Normal, kBlankRow);
}

}  // namespace solvek

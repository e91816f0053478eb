#include "screens/file_manager/directory_change.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "model/settings_file.hpp"
#include "screens/shell/screen_colours.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr int kFieldRow = 1;
constexpr int kFieldColumn = 12;  // right after "Directory: "
constexpr int kFieldWidth = 20;
constexpr std::size_t kLongestTyped = 20;
constexpr int kPromptRow = 23;
constexpr int kRowWidth = Console::kColumns;

constexpr std::string_view kPrompt =
    "         Press Ret to continue or edit directory name and press Ret             ";
// After a failure row 23 names the way out, since the editor has no cancel
// key: the directory that was in use before F1 follows the text.
constexpr std::string_view kTestFailed = " Cannot write there: edit and press Ret, or F10 keeps ";
constexpr std::string_view kSaveFailed = " Cannot save ETODIR: edit and press Ret, or F10 keeps ";
constexpr KeyCode kKeepPreviousDirectory = kF10;

std::string failurePrompt(std::string_view reason, std::string_view previousDirectory) {
  std::string prompt = std::string(reason) + std::string(previousDirectory);
  if (prompt.size() > static_cast<std::size_t>(kRowWidth)) {
    prompt.resize(static_cast<std::size_t>(kRowWidth) - 1);
    prompt += '~';
  }
  return textField(prompt, kRowWidth);
}

// An accepted edit text without its spaces, ending in a separator so that
// site names can be appended to it. A host path may end in "/" already.
std::string directoryOfEditText(std::string_view text) {
  std::string directory;
  for (char c : text) {
    if (c != ' ') directory += c;
  }
  if (directory.empty() || (directory.back() != '\\' && directory.back() != '/')) {
    directory += '\\';
  }
  return directory;
}

// Other extended keys are passed over without drawing anything.
bool editorTakes(const Key& key, bool offerKeep) {
  if (!key.isExtended()) return true;
  return key.code() == kDel || (offerKeep && key.code() == kKeepPreviousDirectory);
}

// Edits the text until Enter, which gives the edited text, or until the key
// that keeps the previous directory, when `offerKeep`, which gives nothing.
std::optional<std::string> editDirectoryText(Platform& platform, const ProgramSettings& settings,
                                             std::string text, std::string_view prompt,
                                             bool offerKeep) {
  Console& console = platform.console;
  while (true) {
    writeAt(console, settings, kFieldRow, kFieldColumn, Reverse, textField(text, kFieldWidth));
    writeAt(console, settings, kPromptRow, 1, Reverse, prompt);
    console.showTypingCursorAt(kFieldRow, kFieldColumn + static_cast<int>(text.size()));
    Key key = platform.keyboard.nextKey();
    while (!editorTakes(key, offerKeep))
      key = platform.keyboard.nextKey();
    switch (key.code()) {
      case kEnter:
        return text;
      case kKeepPreviousDirectory:
        return std::nullopt;
      case kDel:
        text.clear();
        break;
      case kBackspace:
        if (!text.empty()) text.pop_back();
        break;
      default:
        // A quote would end the directory's line in "ETODIR" early, so that
        // it would not read back; the menu refuses it in a site name too.
        if (key.text == "\"") {
          platform.speaker.beep();
          break;
        }
        text += key.text;
        if (text.size() > kLongestTyped) text.resize(kLongestTyped);
        break;
    }
  }
}

}  // namespace

ListingState changeDirectory(Platform& platform, ProgramSettings& settings) {
  Console& console = platform.console;
  const std::string previousDirectory = settings.workingDirectory;
  std::string prompt(kPrompt);
  bool failed = false;
  while (true) {
    platform.speaker.beep();
    const std::optional<std::string> text =
        editDirectoryText(platform, settings, settings.workingDirectory, prompt, failed);
    if (!text) {
      settings.workingDirectory = previousDirectory;
      return ListingState::Stale;
    }
    const std::string directory = directoryOfEditText(*text);
    writeAt(console, settings, kFieldRow, kFieldColumn, Normal, textField(directory, kFieldWidth));
    settings.workingDirectory = directory;

    // The directory recovery: the failed text is edited again, after a
    // second beep.
    std::string_view reason = kTestFailed;
    try {
      testDirectoryWritable(platform.disk, directory);
      reason = kSaveFailed;
      saveSettings(platform.disk, settings);
      return ListingState::Stale;
    } catch (const Failure&) {
      platform.speaker.beep();
      prompt = failurePrompt(reason, previousDirectory);
      failed = true;
    }
  }
}

}  // namespace solvek

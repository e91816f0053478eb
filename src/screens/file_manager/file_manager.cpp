#include "screens/file_manager/file_manager.hpp"

#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "model/site_file.hpp"
#include "screens/file_manager/directory_change.hpp"
#include "screens/file_manager/file_listing.hpp"
#include "screens/file_manager/site_file_copy.hpp"
#include "screens/file_manager/site_file_delete.hpp"
#include "screens/shell/screen_colours.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr std::string_view kDirectoryLabel = "Directory: ";
// Covers the rest of the listing's first row, the drive's own directory.
constexpr std::string_view kDirectoryLineEnd = blanks(13);

constexpr PlacedText kKeyLegend[] = {
    {23, 1, Normal,
     "F1 - change directory      F5 - copy file      F10 - delete file      Esc - exit"},
};

// The listing recovery: a step that fails is skipped and the next one runs.
template <typename Body>
bool skipOnFailure(Body&& step) {
  try {
    step();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

void FileManager::drawScreen() {
  Console& console = platform_.console;
  skipOnFailure([&] { clearScreen(console, settings_); });
  skipOnFailure([&] {
    writeSiteFileListing(console, platform_.disk, siteFilePath(settings_.workingDirectory, "*"));
  });
  skipOnFailure([&] {
    console.locate(1, 1);
    console.write(kDirectoryLabel);
    console.writeLine(settings_.workingDirectory + std::string(kDirectoryLineEnd));
  });
  skipOnFailure([&] { drawTexts(console, settings_, kKeyLegend); });
}

ListingState FileManager::operate(KeyCode code) {
  switch (code) {
    case kF1:
      return changeDirectory(platform_, settings_);
    case kF5:
      return copySiteFile(platform_, settings_);
    case kF10:
      return deleteSiteFiles(platform_, settings_);
    default:
      return ListingState::Current;
  }
}

Step FileManager::run() {
  drawScreen();
  while (true) {
    const KeyCode code = platform_.keyboard.nextKey().code();
    if (code == kEsc) return Step::SiteMenu;
    // An operation cut short outside its own recovery leaves its prompts on
    // the screen; drawing again clears them.
    ListingState listing = ListingState::Stale;
    skipOnFailure([&] { listing = operate(code); });
    if (listing == ListingState::Stale) drawScreen();
  }
}

}  // namespace solvek

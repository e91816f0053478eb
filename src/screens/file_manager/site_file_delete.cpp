#include "screens/file_manager/site_file_delete.hpp"

#include <string_view>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "model/site_file.hpp"
#include "screens/file_manager/file_name_editor.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/shell/yes_no_question.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr int kNameRow = 23;
constexpr int kNameColumn = 28;

constexpr PlacedText kDeletePrompt[] = {
    {kNameRow, 1, Normal, kBlankRow},
    {kNameRow, 1, Normal, "Filename to delete: "},
    {kNameRow, kNameColumn, Normal, blanks(24)},
};
constexpr PlacedText kQuestion[] = {{kNameRow, 64, Normal, "Erace (Y/N)? "}};

std::string withoutLeadingSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void deleteMatchingSiteFiles(Disk& disk, const std::string& nameText) {
  if (!namesSiteFile(nameText)) return;
  const std::string pattern = nameText + std::string(kSiteFileExtension);
  // A plain name means the one file an opening of it would read. So does a
  // name with wildcards that a file has itself (another program made it), so
  // that deleting a listed file never removes more.
  if (hasWildcards(nameText) && !disk.identify(pattern)) {
    disk.removeMatching(pattern);
  } else {
    disk.removeFile(pattern);
  }
}

ListingState deleteSiteFiles(Platform& platform, const ProgramSettings& settings) {
  std::string name;
  while (true) {
    do {
      drawTexts(platform.console, settings, kDeletePrompt);
      name = editFileName(platform, settings, kNameRow, kNameColumn, settings.workingDirectory);
    } while (name.size() > kLongestFileNameText);

    drawTexts(platform.console, settings, kQuestion);
    showTypingCursorAfter(platform.console, kQuestion[0]);
    const Answer answer = askYesNo(platform.keyboard, kFileQuestionKeys);
    if (answer == Answer::Leave) break;
    if (answer == Answer::Yes) {
      // The delete recovery: give up silently; what went, went.
      try {
        deleteMatchingSiteFiles(platform.disk, withoutLeadingSpaces(name));
      } catch (const Failure&) {
      }
      break;
    }
  }
  return ListingState::Stale;
}

}  // namespace solvek

#include "files/site_file_delete.hpp"

#include <string_view>

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "files/file_name_editor.hpp"
#include "files/yes_no_question.hpp"
#include "shell/screen_colours.hpp"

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

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// The text before the last part of a name: its directory, or its drive.
std::string_view directoryPart(std::string_view name) {
  const std::size_t last = name.find_last_of("\\/");
  if (last != std::string_view::npos) return name.substr(0, last + 1);
  if (name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  return {};
}

// A host name holding "\" or ":" would read as a path of its own once put
// after the directory, and so could reach a file elsewhere; the program
// never makes such names.
bool reachableByName(std::string_view name) {
  for (char c : name) {
    if (isSeparator(c) || c == ':') return false;
  }
  return true;
}

// A text of nothing but spaces gives an empty string; passing npos on to substr would throw
// std::out_of_range. Trailing spaces stay: "  A1 " becomes "A1 ".
std::string withoutLeadingSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void deleteMatchingSiteFiles(Disk& disk, const std::string& pattern) {
  const std::string directory(directoryPart(pattern));
  for (const DirectoryEntry& entry : disk.list(pattern)) {
    // The pattern ends in ".KTD", so every entry listed does too.
    if (entry.isDirectory || !reachableByName(entry.name)) continue;
    disk.removeFile(directory + entry.name);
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
    const Answer answer = askYesNo(platform.keyboard);
    if (answer == Answer::Leave) break;
    if (answer == Answer::Yes) {
      // The delete recovery: give up silently; what went, went.
      try {
        deleteMatchingSiteFiles(platform.disk,
                                withoutLeadingSpaces(name) + std::string(kSiteFileExtension));
      } catch (const Failure&) {
      }
      break;
    }
  }
  return ListingState::Stale;
}

}  // namespace solvek

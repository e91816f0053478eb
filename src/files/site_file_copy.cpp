/*
 * Asks for a source and a destination name, then copies through memory: the whole source is read,
 * its line ends are rewritten, and the result is written in one call. The prompts repeat until a
 * copy succeeds or the user leaves; a No, an unusable name or a failed copy starts over with both
 * names reset to the working directory.
 */
#include "files/site_file_copy.hpp"

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "files/file_name_editor.hpp"
#include "model/site_file.hpp"
#include "shell/screen_colours.hpp"
#include "shell/yes_no_question.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr int kNameRow = 22;
constexpr int kSourceColumn = 7;
constexpr int kDestinationColumn = 45;

constexpr PlacedText kCopyHeading[] = {
    {23, 1, Normal, kBlankRow},
    {21, 1, Normal, "Enter the filename to copy.                                            "},
};
constexpr PlacedText kSourceLabel[] = {{kNameRow, 1, Normal, "From: "}};
constexpr PlacedText kDestinationLabel[] = {{kNameRow, 40, Normal, "To: "}};
constexpr PlacedText kQuestion[] = {{23, 1, Normal, "Correct (Y/N)? "}};

}  // namespace

std::string withFileLineEnds(std::string_view contents) {
  std::string copy;
  // Room for growth, as a lone CR or LF becomes two characters: 800 characters reserve 900. Many
  // short lines may need more, and the string then grows by itself.
  copy.reserve(contents.size() + contents.size() / 8);
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c != '\r' && c != '\n') continue;
    copy.append(contents.substr(lineStart, i - lineStart));
    copy += kLineEnd;
    // Takes CR LF as one end. Without the skip, the LF in "A\r\nB" would end a second, empty line.
    // The bound covers a CR that is the last character.
    if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  // Empty contents, or a text that already finishes with a line end, leave lineStart at the size
  // and gain no extra line.
  if (lineStart < contents.size()) {
    copy.append(contents.substr(lineStart));
    copy += kLineEnd;
  }
  return copy;
}

void copyFileLines(Disk& disk, const std::string& source, const std::string& destination) {
  // The source is in memory in full before the destination is written, so a failed read leaves the
  // destination untouched.
  const std::string contents = disk.readFile(source);
  // Writing over the source would lose it.
  if (disk.sameFile(source, destination)) {
    throw Failure{FailureCode::FileAlreadyOpen, FailureLocation::CopyWrite};
  }
  disk.writeFile(destination, withFileLineEnds(contents));
}

ListingState copySiteFile(Platform& platform, const ProgramSettings& settings) {
  Console& console = platform.console;
  while (true) {
    platform.speaker.beep();
    drawTexts(console, settings, kCopyHeading);

    std::string source;
    do {
      drawTexts(console, settings, kSourceLabel);
      source = editFileName(platform, settings, kNameRow, kSourceColumn, settings.workingDirectory);
    } while (source.size() > kLongestFileNameText);

    // Set before the loop, unlike the source: a destination over 30 characters comes back to the
    // editor for correction, while a source that long is dropped and the working directory offered
    // again.
    std::string destination = settings.workingDirectory;
    do {
      drawTexts(console, settings, kDestinationLabel);
      destination = editFileName(platform, settings, kNameRow, kDestinationColumn, destination);
    } while (destination.size() > kLongestFileNameText);

    drawTexts(console, settings, kQuestion);
    showTypingCursorAfter(console, kQuestion[0]);
    const Answer answer = askYesNo(platform.keyboard, kFileQuestionKeys);
    if (answer == Answer::Leave) break;
    if (answer == Answer::No) continue;

    // A blank or hidden name would read or make ".KTD" or another hidden
    // file: start again, with the beep, as for a failed copy.
    if (!namesSiteFile(source) || !namesSiteFile(destination)) continue;
    // The copy recovery: start again, with the beep.
    try {
      copyFileLines(platform.disk, source + std::string(kSiteFileExtension),
                    destination + std::string(kSiteFileExtension));
      break;
    } catch (const Failure&) {
    }
  }
  return ListingState::Stale;
}

}  // namespace solvek

/*
 * Asks for two names and copies one site file to the other with its line ends made uniform. The
 * copy reads the source, rules out a destination that is the same file, and looks at what stands
 * at the destination before it writes, so the order of these steps is what keeps existing files
 * from being lost. A refusal is returned as a value and shown to the user, while a thrown failure
 * is dropped by the prompt loop; both lead back to the prompts.
 */
#include "screens/file_manager/site_file_copy.hpp"

#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "model/forecast_table.hpp"
#include "model/site_file.hpp"
#include "screens/file_manager/file_name_editor.hpp"
#include "screens/shell/dialogs.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/shell/yes_no_question.hpp"

namespace solvek {

namespace {

using enum Colours;

constexpr int kNameRow = 22;
constexpr int kSourceColumn = 7;
constexpr int kDestinationColumn = 45;

// Row 23 is blanked first, since after a No the question of the last round still stands there.
constexpr PlacedText kCopyHeading[] = {
    {23, 1, Normal, kBlankRow},
    {21, 1, Normal, "Enter the filename to copy.                                            "},
};
constexpr PlacedText kSourceLabel[] = {{kNameRow, 1, Normal, "From: "}};
constexpr PlacedText kDestinationLabel[] = {{kNameRow, 40, Normal, "To: "}};
constexpr PlacedText kQuestion[] = {{23, 1, Normal, "Correct (Y/N)? "}};
constexpr PlacedText kQuestionGone[] = {{23, 1, Normal, kBlankRow}};

}  // namespace

std::string withFileLineEnds(std::string_view contents) {
  std::string copy;
  // The extra eighth is room for lone line ends, which grow from one character to two: 800
  // characters reserve 900, enough for 100 such lines. More of them only cost a reallocation.
  copy.reserve(contents.size() + contents.size() / 8);
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const char c = contents[i];
    if (c != '\r' && c != '\n') continue;
    copy.append(contents.substr(lineStart, i - lineStart));
    copy += kLineEnd;
    // CR LF is one line end, so its LF is skipped; otherwise each such line would be followed by
    // an empty one. Two LFs in a row still give an empty line.
    if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  // Empty contents, or a text that ended with a line end, have nothing left here and gain no extra
  // empty line.
  if (lineStart < contents.size()) {
    copy.append(contents.substr(lineStart));
    copy += kLineEnd;
  }
  return copy;
}

std::optional<Failure> copyFileLines(Disk& disk, const std::string& source,
                                     const std::string& destination, UnitSystem units) {
  const std::string contents = disk.readFileUpTo(source, kLongestProgramFile).bytes;
  // Writing over the source would lose it.
  if (disk.sameFile(source, destination)) {
    // Thrown, not returned, so copySiteFile starts again without showing an error.
    throw Failure{FailureCode::FileAlreadyOpen, FailureLocation::CopyWrite};
  }
  const std::string copy = withFileLineEnds(contents);
  ForecastTable unused;
  // Only the kind, the failure and the identity of the destination matter here; the table and the
  // callback are there because the call takes them.
  const SiteFileOpening existing = readSiteForOpening(disk, destination, units, unused, [](int) {});
  if (existing.kind == SiteFileKind::NotASiteFile) {
    return Failure{existing.failure->code, FailureLocation::CopyWrite};
  }
  if (existing.kind != SiteFileKind::Missing) {
    // Only over the version just read: another run's save since is refused, not lost.
    if (!disk.writeFileUnlessChanged(destination, copy, existing.identity).written) {
      return Failure{FailureCode::FileAlreadyExists, FailureLocation::CopyWrite};
    }
    return std::nullopt;
  }
  try {
    disk.createFile(destination, copy);
  } catch (const Failure& failure) {
    // A link that points nowhere: no site file either.
    if (failure.code == FailureCode::FileAlreadyExists) {
      return Failure{failure.code, FailureLocation::CopyWrite};
    }
    // Only the name clash becomes a refusal; every other failure goes on to the caller.
    throw;
  }
  return std::nullopt;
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

    std::string destination = settings.workingDirectory;
    do {
      drawTexts(console, settings, kDestinationLabel);
      // A destination that is too long comes back for editing as it was typed, where the source
      // starts over from the working directory.
      destination = editFileName(platform, settings, kNameRow, kDestinationColumn, destination);
    } while (destination.size() > kLongestFileNameText);

    drawTexts(console, settings, kQuestion);
    showTypingCursorAfter(console, kQuestion[0]);
    const Answer answer = askYesNo(platform.keyboard, kFileQuestionKeys);
    if (answer == Answer::Leave) break;
    if (answer == Answer::No) continue;

    // A blank or hidden source would read ".KTD" or another hidden file, and
    // a copy may make only a name the menu could open: start again, with the
    // beep, as for a failed copy.
    if (!namesSiteFile(source) || !namesNewSiteFile(destination)) continue;
    // The copy recovery: start again, with the beep.
    try {
      const std::optional<Failure> refused =
          copyFileLines(platform.disk, source + std::string(kSiteFileExtension),
                        destination + std::string(kSiteFileExtension), settings.units());
      if (!refused) break;
      // The question starts at column 1 and the error text at column 2 of the same row, so without
      // this the "C" of "Correct" would stay in front of the error.
      drawTexts(console, settings, kQuestionGone);
      showDeviceError(platform, settings, *refused);
    } catch (const Failure&) {
    }
  }
  return ListingState::Stale;
}

}  // namespace solvek

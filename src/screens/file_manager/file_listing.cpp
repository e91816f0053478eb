/*
 * Prints a directory listing on the console from what the disk reports, turning each entry into
 * text of fixed width so that four fit side by side in aligned columns. Failures of the disk are
 * not caught here and go to the caller.
 */
#include "screens/file_manager/file_listing.hpp"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "core/number_text.hpp"
#include "screens/shell/screen_colours.hpp"

namespace solvek {

namespace {

constexpr std::size_t kNameColumns = 8;
constexpr std::size_t kExtensionColumns = 4;  // with its "."
constexpr int kEntriesPerRow = 4;
constexpr std::string_view kDirectoryMark = "<DIR> ";
constexpr std::string_view kFileMark = blanks(kDirectoryMark.size());
constexpr std::string_view kFreeSpaceUnit = "Bytes free";

// A name from the disk may hold anything; the screen gets printable text.
char shownCharacter(char c) {
  // Where char is signed, a byte above 127 would be negative and compare below 32; the cast keeps
  // such characters from turning into "?".
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127 ? '?' : c;
}

std::string fitted(std::string_view part, std::size_t columns) {
  std::string shown;
  for (char c : part)
    shown += shownCharacter(c);
  // The cut leaves one column for the mark: ".JSON" in 4 columns becomes ".JS~".
  if (shown.size() > columns) {
    shown.resize(columns - 1);
    shown += '~';
  }
  shown.resize(columns, ' ');
  return shown;
}

}  // namespace

std::string listingEntryText(const DirectoryEntry& entry) {
  const std::string_view name = entry.name;
  // The last point divides the name, so "A.B.KTD" gives "A.B" and ".KTD". Without a point,
  // `substr` takes the whole name as the base and the extension is blank.
  const std::size_t point = name.rfind('.');
  const std::string_view base = name.substr(0, point);
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view{} : name.substr(point);
  return fitted(base, kNameColumns) + fitted(extension, kExtensionColumns) +
         std::string(entry.isDirectory ? kDirectoryMark : kFileMark);
}

void writeSiteFileListing(Console& console, Disk& disk, const std::string& pattern) {
  console.locate(1, 1);
  console.writeLine(disk.currentDirectoryOfDrive(pattern));

  const std::vector<DirectoryEntry> entries = disk.list(pattern);
  // Nothing to list means no free-space row either.
  if (entries.empty()) return;
  int column = 0;
  for (const DirectoryEntry& entry : entries) {
    console.write(listingEntryText(entry));
    if (++column == kEntriesPerRow) {
      console.writeLine();
      column = 0;
    }
  }
  // Ends a row that is not full; when the last row held four entries it was ended already, and
  // this leaves a blank line before the free space.
  console.writeLine();

  const std::uint64_t freeBytes = disk.freeBytes(pattern);
  // The count is capped before the cast, as an unsigned value beyond the range of long long could
  // come out negative.
  const auto shown = static_cast<long long>(
      std::min<std::uint64_t>(freeBytes, std::numeric_limits<long long>::max()));
  console.writeLine(freeFormIntegerText(shown) + std::string(kFreeSpaceUnit));
}

}  // namespace solvek

/*
 * Turns a site into the lines of its file and back, and decides which names such a file may have.
 * Writers share one builder of the bytes, whose order of lines the readers rely on. A reading for
 * use takes the units word from the header and then passes the same bytes to siteOpeningOf, while
 * readSiteForOpening goes there with units its caller chose. Opening reports a failed read as a
 * kind of file; the header readers and the writers let the failure out to their caller.
 */
#include "model/site_file.hpp"

#include <utility>

#include "core/ascii.hpp"
#include "core/failure.hpp"
#include "core/file_text.hpp"
#include "core/item_reader.hpp"
#include "core/number_text.hpp"

namespace solvek {

namespace {

constexpr std::string_view kConflictSuffix = ".CONFLICT";
constexpr int kMostConflictCopies = 999;

// The whole file, with a failure of the disk reported at the site step.
FileContents siteFileContents(Disk& disk, const std::string& path, FailureLocation where) {
  return atLocation(where, [&] { return disk.readFileUpTo(path, kLongestProgramFile); });
}

void appendLine(std::string& contents, std::string_view line) {
  contents += line;
  contents += kLineEnd;
}

// The name after the last separator or drive mark of a name text.
std::string_view lastNamePart(std::string_view nameText) {
  // "C:\DATA\SITE1" and "C:SITE1" both give "SITE1". A text that ends in a separator gives an
  // empty part, which both callers refuse as blank.
  const std::size_t cut = nameText.find_last_of("\\/:");
  return cut == std::string_view::npos ? nameText : nameText.substr(cut + 1);
}

bool isMissing(const Failure& failure) {
  return failure.code == FailureCode::FileNotFound || failure.code == FailureCode::PathNotFound;
}

}  // namespace

std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName) {
  return workingDirectory + siteName + std::string(kSiteFileExtension);
}

bool isSiteNameCharacter(unsigned char character) {
  constexpr std::string_view kRefused = "\\/:*?\"<>|";
  // The character must be unsigned: a Latin-1 letter such as 0xE9 is 233 here and passes, but as a
  // negative char it would fail the test against 32.
  return character >= 32 && character != 127 &&
         kRefused.find(static_cast<char>(character)) == std::string_view::npos;
}

bool isValidSiteName(std::string_view name) {
  // Blank names and hidden ones (".", "..", ".X") are no site the listing
  // would ever show.
  if (name.find_first_not_of(' ') == std::string_view::npos || name.front() == '.') return false;
  // The blank test above also stops an empty name before front() is called on it. Length is not
  // checked here; newSiteNameProblem holds its names to kLongestSiteName itself.
  for (const char character : name) {
    if (!isSiteNameCharacter(static_cast<unsigned char>(character))) return false;
  }
  return true;
}

// Looser than namesNewSiteFile: "C:\DATA\SITE*" passes, so a caller that needs one definite file
// must also ask hasWildcards.
bool namesSiteFile(std::string_view nameText) {
  const std::string_view last = lastNamePart(nameText);
  return last.find_first_not_of(' ') != std::string_view::npos && last.front() != '.';
}

bool namesNewSiteFile(std::string_view nameText) {
  // A drive mark stands only as "C:" at the start; every other character, separators aside,
  // is one a site name may have, so that no part of the path makes a name the menu refuses.
  std::string_view path = nameText;
  // Once the mark is dropped, a colon left anywhere is refused by the loop: "C:\A" goes on as
  // "\A", while "CD:\A" keeps its colon and fails.
  if (path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0])) path.remove_prefix(2);
  for (const char character : path) {
    if (character != '\\' && character != '/' &&
        !isSiteNameCharacter(static_cast<unsigned char>(character))) {
      return false;
    }
  }
  return isValidSiteName(lastNamePart(nameText));
}

bool hasWildcards(std::string_view nameText) {
  return nameText.find_first_of("*?") != std::string_view::npos;
}

std::string siteFileBytes(const SiteDescription& description, const ForecastTable& table) {
  std::string contents;
  for (const std::string* text : {&description.latitude, &description.elevation,
                                  &description.windSensorHeight, &description.unitsWord}) {
    appendLine(contents, textLine(*text));
  }
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (const float value : table.row(row))
      appendLine(contents, freeFormNumberText(value));
  }
  return contents;
}

FileIdentity createSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                            const ForecastTable& table) {
  return atLocation(FailureLocation::SiteFileWrite,
                    [&] { return disk.createFile(path, siteFileBytes(description, table)); });
}

SaveOutcome saveSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                         const ForecastTable& table, const std::optional<FileIdentity>& known) {
  return atLocation(FailureLocation::SiteFileWrite, [&] {
    return disk.writeFileUnlessChanged(path, siteFileBytes(description, table), known);
  });
}

std::string writeConflictCopy(Disk& disk, const std::string& path,
                              const SiteDescription& description, const ForecastTable& table) {
  const std::string base = path + std::string(kConflictSuffix);
  const std::string contents = siteFileBytes(description, table);
  for (int copy = 1; copy <= kMostConflictCopies; ++copy) {
    // The first copy has no number, so the names run from ".CONFLICT" through ".CONFLICT2" to
    // ".CONFLICT999".
    std::string candidate = copy == 1 ? base : base + std::to_string(copy);
    try {
      // Creating the file is itself the test for a free name. A separate check beforehand would
      // let another run take the name in between.
      disk.createFile(candidate, contents);
      return candidate;
    } catch (const Failure& failure) {
      if (failure.code != FailureCode::FileAlreadyExists) {
        // A failure other than a taken name would meet the next candidate too, so it ends the
        // search. The location is set here because this call is not wrapped in atLocation.
        throw Failure{failure.code, FailureLocation::SiteFileWrite};
      }
    }
  }
  // Reached when all 999 names are taken; nothing has been written then.
  throw Failure{FailureCode::PathFileAccessError, FailureLocation::SiteFileCheck};
}

SiteHeader readSiteHeader(Disk& disk, const std::string& path) {
  return siteHeaderOf(siteFileContents(disk, path, FailureLocation::SiteHeaderRead).bytes);
}

SiteHeader siteHeaderOf(std::string bytes) {
  ItemReader reader(std::move(bytes), FailureLocation::SiteHeaderRead);
  SiteHeader header;
  header.latitude = reader.readText();
  header.elevation = reader.readText();
  header.windSensorHeight = reader.readText();
  header.unitsWord = reader.readText();
  return header;
}

namespace {

SiteFileReading siteFileReadingOf(FileContents contents, ForecastTable& table) {
  // The header is read from a copy of the bytes, since siteOpeningOf needs them whole afterwards.
  // The forecast starts as OtherUnits and stays so when the units word names no system. A header
  // that ends early throws here, before the table is cleared.
  SiteFileReading reading{
      siteHeaderOf(contents.bytes), std::nullopt,
      SiteFileOpening{SiteFileKind::OtherUnits, std::nullopt, contents.identity}};
  reading.units = unitSystemNamedBy(reading.header.unitsWord);
  // siteOpeningOf overwrites just the cells it reads, so old values must go first. A file with 25
  // values then leaves rows 1 and 2 full, five cells in row 3 and the rest empty.
  table.clearAll();
  if (reading.units) {
    reading.forecast = siteOpeningOf(std::move(contents), *reading.units, table, [](int) {});
  }
  return reading;
}

}  // namespace

SiteFileReading readSiteFile(Disk& disk, const std::string& path, ForecastTable& table) {
  return siteFileReadingOf(siteFileContents(disk, path, FailureLocation::SiteHeaderRead), table);
}

std::optional<SiteFileReading> readSiteFileIfPresent(Disk& disk, const std::string& path,
                                                     ForecastTable& table) {
  std::optional<FileContents> contents = atLocation(FailureLocation::SiteHeaderRead, [&] {
    return disk.readFileIfPresent(path, kLongestProgramFile);
  });
  if (!contents) return std::nullopt;
  return siteFileReadingOf(*std::move(contents), table);
}

SiteFileOpening readSiteForOpening(Disk& disk, const std::string& path, UnitSystem units,
                                   ForecastTable& table,
                                   const std::function<void(int row)>& rowStored) {
  FileContents file;
  try {
    file = siteFileContents(disk, path, FailureLocation::SiteForecastRead);
  } catch (const Failure& failure) {
    // A missing file is a new site and carries no failure; any other failed read becomes
    // NotASiteFile, which keeps the file from being written over.
    if (isMissing(failure)) return {SiteFileKind::Missing, std::nullopt, std::nullopt};
    return {SiteFileKind::NotASiteFile, failure, std::nullopt};
  }
  return siteOpeningOf(std::move(file), units, table, rowStored);
}

SiteFileOpening siteOpeningOf(FileContents file, UnitSystem units, ForecastTable& table,
                              const std::function<void(int row)>& rowStored) {
  constexpr FailureLocation where = FailureLocation::SiteForecastRead;
  // Must come before the header is read: with no bytes the first readText would run past the end
  // and make a new site look like NotASiteFile.
  if (file.bytes.empty()) return {SiteFileKind::Empty, std::nullopt, file.identity};

  // Only the bytes are moved out, so file.identity can still be returned below.
  ItemReader reader(std::move(file.bytes), where);
  try {
    // The site texts typed on the menu stand for the site, not the file's.
    for (int item = 0; item < 3; ++item)
      reader.readText();
    // The word is compared before any cell is stored, which is why a file of other units leaves
    // the table as it was.
    if (reader.readText() != unitsWordFor(units)) {
      return {SiteFileKind::OtherUnits, std::nullopt, file.identity};
    }
  } catch (const Failure& failure) {
    // Running out of items within the header counts as NotASiteFile, unlike running out among the
    // values below.
    return {SiteFileKind::NotASiteFile, failure, file.identity};
  }

  try {
    for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
      for (int column = 1; column <= kColumnCount; ++column) {
        table.setValue(row, static_cast<ForecastColumn>(column), reader.readNumber());
        // Called after each value, so a full row is reported ten times, nine of them while later
        // cells still hold what the table had before.
        rowStored(row);
      }
    }
  } catch (const Failure& failure) {
    // A site file that ends early is rewritten complete; a value too large
    // for a number marks a file whose rest a rewrite would lose.
    if (failure.code != FailureCode::InputPastEnd) {
      return {SiteFileKind::NotASiteFile, failure, file.identity};
    }
  }
  // Reached after all 120 values and also after an early end; the result does not tell the two
  // apart.
  return {SiteFileKind::OwnUnits, std::nullopt, file.identity};
}

}  // namespace solvek

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/unit_system.hpp"
#include "model/forecast_table.hpp"
#include "model/site_description.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// The file of a site: the working directory text directly followed by the
/// site name and ".KTD"; nothing is inserted between them.
std::string siteFilePath(const std::string& workingDirectory, const std::string& siteName);

/// Whether a site name can stand as a plain file name in the working
/// directory: not blank, not starting with "." (a hidden name), and free of
/// separators, drive marks, wildcards, quotes, redirections and control
/// characters.
bool isValidSiteName(std::string_view name);

/// Whether a name text of the file manager ("C:\DATA\SITE1", before ".KTD")
/// names a site file: its last part is not blank and does not start with
/// ".", so that neither ".KTD" nor another hidden file is ever reached.
bool namesSiteFile(std::string_view nameText);

/// Whether a name text of the file manager may name a new site file: its last
/// part is a site name the menu accepts, so that no file is made that the
/// program cannot open or would take for a pattern.
bool namesNewSiteFile(std::string_view nameText);

/// Whether a name text holds "*" or "?".
bool hasWildcards(std::string_view nameText);

/// Whether a typed character may go into a site name.
bool isSiteNameCharacter(unsigned char character);

/// The bytes of a site file: the latitude, elevation and wind sensor texts,
/// the units word, then the 120 cells of the table in row order, one per
/// line, CR LF after each.
std::string siteFileBytes(const SiteDescription& description, const ForecastTable& table);

/// Makes the file of a new site, only where no file or link has its name
/// (code 58 otherwise, and whatever is there stays).
FileIdentity createSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                            const ForecastTable& table);

/// Writes the site file unless another program saved a version of it since
/// the version `known` that this run last read or wrote there; a file that is
/// gone is written again, as nothing would be lost. The check and the write
/// are one step for every SOLVEK.
SaveOutcome saveSiteFile(Disk& disk, const std::string& path, const SiteDescription& description,
                         const ForecastTable& table, const std::optional<FileIdentity>& known);

/// Where a save that cannot ask whether to overwrite another program's
/// version puts its own: beside the site file, under the first free name of
/// "NAME.KTD.CONFLICT", "NAME.KTD.CONFLICT2", ... (listed by no file manager
/// and read by no opening, so neither version is lost or mistaken). Choosing
/// the name and writing it are one step, so runs that end together each keep
/// their own. Returns the path written.
std::string writeConflictCopy(Disk& disk, const std::string& path,
                              const SiteDescription& description, const ForecastTable& table);

/// The first four lines of a site file.
struct SiteHeader {
  std::string latitude;
  std::string elevation;
  std::string windSensorHeight;
  std::string unitsWord;
};

/// Reads the site texts and the units word of a site file and nothing more.
/// Fails when the file cannot be read, is longer than any site file, or ends
/// before its fourth item.
SiteHeader readSiteHeader(Disk& disk, const std::string& path);
/// The same from a file's bytes already read.
SiteHeader siteHeaderOf(std::string bytes);

/// What a site's file turned out to be when the site was opened.
enum class SiteFileKind {
  Missing,       // no such file: a new site
  Empty,         // no bytes at all: a new site too
  OwnUnits,      // its header names the site's unit system; its values were read
  OtherUnits,    // its header names another unit system, or none
  NotASiteFile,  // anything else, never to be written over
};

struct SiteFileOpening {
  SiteFileKind kind;
  std::optional<Failure> failure;        // the read that failed, for a file that is no site file
  std::optional<FileIdentity> identity;  // the version read; nothing when it is missing
};

/// Reads a site's file for opening under `units`. For a file of those units
/// the 120 values go into the table in file order, and `rowStored` gets the
/// row of each value once it is stored; a file that ends early leaves the
/// values read so far. A file of other units leaves the table alone; one that
/// turns out to be no site file part-way may leave values in it. Opening
/// may write the file back only when it is missing, empty or of its own
/// units.
SiteFileOpening readSiteForOpening(Disk& disk, const std::string& path, UnitSystem units,
                                   ForecastTable& table,
                                   const std::function<void(int row)>& rowStored);

/// The same from a file already read (at most `kLongestProgramFile` bytes),
/// for a reader that needs its header too.
SiteFileOpening siteOpeningOf(FileContents file, UnitSystem units, ForecastTable& table,
                              const std::function<void(int row)>& rowStored);

/// A site file read once for use, as opening a site reads it: its header,
/// the unit system its units word names (nothing for any other word), and
/// under that system its forecast, read into `table`, cleared first. The
/// rows are left for the caller to compute.
struct SiteFileReading {
  SiteHeader header;
  std::optional<UnitSystem> units;
  SiteFileOpening forecast;  // of other units when the word names none
};

/// Fails as `readSiteHeader` does.
SiteFileReading readSiteFile(Disk& disk, const std::string& path, ForecastTable& table);

/// The same, or nothing when there is no such file.
std::optional<SiteFileReading> readSiteFileIfPresent(Disk& disk, const std::string& path,
                                                     ForecastTable& table);

}  // namespace solvek

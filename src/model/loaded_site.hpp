#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/unit_system.hpp"
#include "eto/row_eto.hpp"
#include "eto/site_values.hpp"
#include "model/forecast_table.hpp"
#include "model/site_description.hpp"
#include "platform/disk.hpp"

namespace solvek {

/// A site as opening it leaves it: its texts from the file, its values, and
/// its forecast with every row computed.
struct LoadedSite {
  std::string file;  // the path it was read from or is written to
  SiteDescription description;
  UnitSystem units = UnitSystem::English;
  SiteValues values{};
  ForecastTable table;
  std::array<RowEto, ForecastTable::kRowCount> outcomes{};
  // The FAO-56 Penman-Monteith ETo of each row in the site's units, where the
  // row's other two are computed. Never stored in the site file.
  std::array<std::optional<float>, ForecastTable::kRowCount> fao56{};
  // The version of the file read, so that a write can tell whether another
  // program saved the site since.
  std::optional<FileIdentity> version;

  /// Computes every row again and keeps what each computation made of it.
  void computeAllRows();
};

/// A site file read as a site, or why it cannot be.
struct SiteReading {
  std::optional<LoadedSite> site;
  std::string problem;  // for the user, when there is no site
};

/// Reads a site file as opening a site reads it (the same reading of its
/// bytes as the menu's, `siteOpeningOf`), with the texts and the units taken
/// from the file: the site texts and the units word must be those a site can
/// be opened with; a file that ends early keeps the rows it holds, as it
/// does on the screens.
SiteReading readSite(Disk& disk, const std::string& file);

/// The same, or nothing when there is no such file, for a caller that then
/// looks for it elsewhere.
std::optional<SiteReading> readSiteIfPresent(Disk& disk, const std::string& file);

/// Whether a file name ends in ".KTD", in any letter case.
bool hasSiteFileExtension(std::string_view name);

/// The site name of a file named by a host path: its last name without ".KTD".
std::string siteNameOf(std::string_view path);

/// Why a new site cannot have a name typed on the command line (UTF-8), or
/// nothing when the menu could have typed it: at most eight characters, each
/// of Latin-1, none that a site name cannot hold.
std::optional<std::string> newSiteNameProblem(std::string_view name);

/// Why a site's texts cannot be opened, or nothing when they can.
std::optional<std::string> siteTextProblem(const SiteDescription& description);

}  // namespace solvek

#pragma once

namespace solvek {

/// Where a failure arose, shown as the "line number" of the device-error
/// dialog. The numbers are stable: add new ones, never renumber.
enum class FailureLocation : int {
  Unspecified = 0,
  // Console and keyboard
  ConsoleColours = 100,
  ConsolePosition = 110,
  // Settings
  SettingsRead = 200,
  SettingsWrite = 210,
  DirectoryTest = 220,
  // Site file
  SiteHeaderRead = 300,
  SiteForecastRead = 310,
  SiteFileWrite = 320,
  SiteFileCheck = 330,
  // Forecast spreadsheet
  CellValue = 400,
  // File manager
  Listing = 500,
  FreeSpace = 510,
  CopyRead = 520,
  CopyWrite = 530,
  Delete = 540,
  // Platform
  DiskRead = 900,
  DiskWrite = 910,
  DiskRemove = 920,
  DiskList = 930,
  DiskProbe = 940,
  DiskIdentify = 950,
};

}  // namespace solvek

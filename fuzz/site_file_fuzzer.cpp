// Any file opened as a site: it is read and computed row by row as opening a site does, every
// ETo cell ends up a finite number, and the file written from it reads back to the same texts
// (but for the blanks a reader always drops) and the same weather values, to the seven digits
// a file holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/failure.hpp"
#include "eto/row_eto.hpp"
#include "model/site_file.hpp"
#include "support/memory_disk.hpp"

namespace {

using namespace solvek;

// Reads a site file as opening a site does; false when it cannot be read whole.
bool readSite(Disk& disk, const std::string& path, SiteDescription& description,
              ForecastTable& table, const SiteValues& values) {
  try {
    const SiteFileReading reading = readSiteFile(disk, path, table);
    const SiteHeader& header = reading.header;
    description = SiteDescription{"FUZZ", header.latitude, header.elevation,
                                  header.windSensorHeight, header.unitsWord};
    const UnitSystem units = reading.units.value_or(UnitSystem::English);
    for (int row = 1; row <= ForecastTable::kRowCount; ++row)
      computeRowEto(table.row(row), units, values);
    // A file of neither units word has no table to read; its texts still travel.
    const SiteFileKind kind = reading.forecast.kind;
    return kind == SiteFileKind::OwnUnits || kind == SiteFileKind::OtherUnits;
  } catch (const Failure&) {
    return false;
  }
}

// A text as the reader gives it back: without the leading blanks and trailing spaces it
// always drops.
std::string readBack(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Latitude, elevation and sensor height of any opened site lie within these.
  const SiteValues values{38.5f, 18.0f, 200.0f};
  solvek::testing::MemoryDisk disk;
  disk.writeFile("C:\\FUZZ.KTD", std::string(reinterpret_cast<const char*>(data), size));

  SiteDescription description;
  ForecastTable table;
  if (!readSite(disk, "C:\\FUZZ.KTD", description, table, values)) return 0;
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (const ForecastColumn column : {ForecastColumn::EToPenman, ForecastColumn::EToHargreaves}) {
      if (!std::isfinite(table.value(row, column))) std::abort();
    }
  }

  createSiteFile(disk, "C:\\AGAIN.KTD", description, table);
  SiteDescription again;
  ForecastTable tableAgain;
  if (!readSite(disk, "C:\\AGAIN.KTD", again, tableAgain, values)) std::abort();
  if (readBack(again.latitude) != readBack(description.latitude) ||
      readBack(again.elevation) != readBack(description.elevation) ||
      readBack(again.windSensorHeight) != readBack(description.windSensorHeight) ||
      readBack(again.unitsWord) != readBack(description.unitsWord)) {
    std::abort();
  }
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    for (int column = 1; column <= static_cast<int>(ForecastColumn::Cloud); ++column) {
      const float written = table.value(row, static_cast<ForecastColumn>(column));
      const float read = tableAgain.value(row, static_cast<ForecastColumn>(column));
      if (std::fabs(read - written) > std::fabs(written) * 6e-7f) std::abort();
    }
  }
  return 0;
}

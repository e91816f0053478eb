#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eto/day_row.hpp"
#include "model/loaded_site.hpp"

namespace solvek {

/// How sites are printed.
enum class ReportFormat { Text, Csv, Json };

/// The names the reports give beside the day row's columns: the FAO-56
/// Penman-Monteith ETo, the units word and a row's status.
inline constexpr std::string_view kFao56ColumnName = "eto_fao56";
inline constexpr std::string_view kUnitsColumnName = "units";
inline constexpr std::string_view kStatusColumnName = "status";

/// The words of a row's status.
std::string_view statusWord(RowEto outcome);

/// Whether a row is printed: every row but one whose cells are all empty.
bool rowShown(const LoadedSite& site, int row);

/// A cell's value as printed, or nothing for an empty cell and for the ETo
/// of a row the computation did not write. Inline, as the reports ask for
/// every cell: out of line, an optional float comes back through memory, read
/// whole just after its flag is written, a stall on each.
inline std::optional<float> reportedValue(const LoadedSite& site, int row, ForecastColumn column) {
  const bool eto = column == ForecastColumn::EToPenman || column == ForecastColumn::EToHargreaves;
  if (eto && site.outcomes[static_cast<std::size_t>(row - 1)] != RowEto::Computed) {
    return std::nullopt;
  }
  const float value = site.table.value(row, column);
  if (value == kMissingValue) return std::nullopt;
  return value;
}

/// The FAO-56 ETo of a row as printed, or nothing where the row's other two
/// are not printed.
inline std::optional<float> reportedFao56(const LoadedSite& site, int row) {
  if (!reportedValue(site, row, ForecastColumn::EToPenman)) return std::nullopt;
  return site.fao56[static_cast<std::size_t>(row - 1)];
}

/// A text as one CSV field, quoted where it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);

/// One site in a format, appended: as a person reads it, as CSV lines under
/// `csvHeader()`, as an element of a JSON array (without its separator).
void appendTextSite(std::string& out, const LoadedSite& site);
std::string_view csvHeader();
void appendCsvSite(std::string& out, const LoadedSite& site);
void appendJsonSite(std::string& out, const LoadedSite& site);

}  // namespace solvek

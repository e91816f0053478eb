#include "reports/report_values.hpp"

#include <csv.h>

#include <algorithm>
#include <cmath>

#include "core/failure.hpp"
#include "core/number_text.hpp"

namespace solvek {

std::string_view statusWord(RowEto outcome) {
  switch (outcome) {
    case RowEto::Computed:
      return "ok";
    case RowEto::Incomplete:
      return "incomplete";
    case RowEto::OutOfOrder:
      return "out-of-order";
    case RowEto::Undefined:
      break;
  }
  return "invalid";
}

bool rowShown(const LoadedSite& site, int row) {
  const DayRow& cells = site.table.row(row);
  return std::any_of(cells.begin(), cells.end(), [](float v) { return v != kMissingValue; });
}

std::optional<float> reportedValue(const LoadedSite& site, int row, ForecastColumn column) {
  const bool eto = column == ForecastColumn::EToPenman || column == ForecastColumn::EToHargreaves;
  if (eto && site.outcomes[static_cast<std::size_t>(row - 1)] != RowEto::Computed) {
    return std::nullopt;
  }
  const float value = site.table.value(row, column);
  if (value == kMissingValue) return std::nullopt;
  return value;
}

std::optional<float> reportedFao56(const LoadedSite& site, int row) {
  if (!reportedValue(site, row, ForecastColumn::EToPenman)) return std::nullopt;
  return site.fao56[static_cast<std::size_t>(row - 1)];
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted(2 * text.size() + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}

}  // namespace solvek

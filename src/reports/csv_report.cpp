// Sites as one CSV table for scripts: a header, then one line per row of
// every site.

#include <string>

#include "core/number_text.hpp"
#include "forecast_input/forecast_fields.hpp"
#include "reports/report_values.hpp"

namespace solvek {

// Built on the first call and kept, so the returned view stays good. The names must stand in the
// order in which `appendCsvSite` writes its values: site, row, the table columns, then FAO-56,
// units and status.
std::string_view csvHeader() {
  static const std::string header = [] {
    std::string line = std::string(fieldName(ForecastField::Site)) + ",row";
    for (const std::string_view name : kColumnNames) {
      line += ',';
      line += name;
    }
    for (const std::string_view name : {kFao56ColumnName, kUnitsColumnName, kStatusColumnName}) {
      line += ',';
      line += name;
    }
    return line + '\n';
  }();
  return header;
}

void appendCsvSite(std::string& out, const LoadedSite& site) {
  const std::string name = csvField(site.description.name);
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    if (!rowShown(site, row)) continue;
    out += name;
    out += ',';
    out += std::to_string(row);
    for (int column = 1; column <= static_cast<int>(ForecastColumn::EToHargreaves); ++column) {
      out += ',';
      // The comma is already written, so a missing value leaves an empty field and later columns
      // keep their places.
      if (const auto value = reportedValue(site, row, static_cast<ForecastColumn>(column))) {
        out += numberField(*value);
      }
    }
    out += ',';
    if (const auto fao56 = reportedFao56(site, row)) out += numberField(*fao56);
    out += ',';
    out += site.description.unitsWord;
    out += ',';
    // Rows count from 1 and outcomes from 0: row 1 has outcome 0.
    out += statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
    out += '\n';
  }
}

}  // namespace solvek

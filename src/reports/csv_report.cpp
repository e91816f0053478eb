// Sites as one CSV table for scripts: a header, then one line per row of
// every site.

#include <string>

#include "core/number_text.hpp"
#include "reports/report_values.hpp"

namespace solvek {

const std::string_view kCsvHeader =
    "site,row,month,day,tmax,tmin,rhmax,rhmin,wind,cloud,eto_penman,eto_hargreaves,eto_fao56,"
    "units,status\n";

void appendCsvSite(std::string& out, const LoadedSite& site) {
  const std::string name = csvField(site.description.name);
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    if (!rowShown(site, row)) continue;
    out += name;
    out += ',';
    out += std::to_string(row);
    for (int column = 1; column <= static_cast<int>(ForecastColumn::EToHargreaves); ++column) {
      out += ',';
      if (const auto value = reportedValue(site, row, static_cast<ForecastColumn>(column))) {
        out += numberField(*value);
      }
    }
    out += ',';
    if (const auto fao56 = reportedFao56(site, row)) out += numberField(*fao56);
    out += ',';
    out += site.description.unitsWord;
    out += ',';
    out += statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
    out += '\n';
  }
}

}  // namespace solvek

// Sites as one JSON array for scripts and controllers, written a site at a
// time in the layout of a pretty-printed array, two spaces a level.

#include <array>
#include <string>

#include "core/number_text.hpp"
#include "reports/json_number.hpp"
#include "reports/report_values.hpp"

namespace solvek {

namespace {

void appendValueOrNull(std::string& out, const std::optional<float>& value) {
  if (value) {
    appendJsonNumber(out, *value);
  } else {
    out += "null";
  }
}

void appendKey(std::string& out, std::string_view indent, std::string_view key) {
  out += indent;
  out += '"';
  out += key;
  out += "\": ";
}

constexpr int kLastColumn = static_cast<int>(ForecastColumn::EToHargreaves);

// What comes before each of a day's values after the first: the end of the one before, the
// indent and the key; made once, as days are the most of a report.
struct DayKeys {
  static std::string before(std::string_view key) {
    return ",\n        \"" + std::string(key) + "\": ";
  }
  std::array<std::string, kLastColumn> columns;
  std::string fao56 = before(kFao56ColumnName);
  std::string status = before(kStatusColumnName) + '"';

  DayKeys() {
    for (int column = 1; column <= kLastColumn; ++column) {
      columns.at(static_cast<std::size_t>(column - 1)) =
          before(columnName(static_cast<ForecastColumn>(column)));
    }
  }
};

void appendDay(std::string& out, const LoadedSite& site, int row) {
  static const DayKeys keys;
  out += "      {\n        \"row\": ";
  out += std::to_string(row);
  for (int column = 1; column <= kLastColumn; ++column) {
    out += keys.columns.at(static_cast<std::size_t>(column - 1));
    appendValueOrNull(out, reportedValue(site, row, static_cast<ForecastColumn>(column)));
  }
  out += keys.fao56;
  appendValueOrNull(out, reportedFao56(site, row));
  out += keys.status;
  out += statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
  out += "\"\n      }";
}

}  // namespace

void appendJsonSite(std::string& out, const LoadedSite& site) {
  constexpr std::string_view kIndent = "    ";
  const SiteDescription& d = site.description;
  out += "  {\n";
  appendKey(out, kIndent, "file");
  appendJsonString(out, site.file);
  out += ",\n";
  appendKey(out, kIndent, "name");
  appendJsonString(out, d.name);
  out += ",\n";
  appendKey(out, kIndent, kUnitsColumnName);
  appendJsonString(out, d.unitsWord);
  const std::pair<const char*, const std::string*> texts[] = {
      {"latitude", &d.latitude},
      {"elevation", &d.elevation},
      {"wind_sensor_height", &d.windSensorHeight},
  };
  for (const auto& [key, text] : texts) {
    out += ",\n";
    appendKey(out, kIndent, key);
    appendJsonNumber(out, siteTextValue(*text));
  }
  out += ",\n";
  appendKey(out, kIndent, "days");
  bool first = true;
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    if (!rowShown(site, row)) continue;
    out += first ? "[\n" : ",\n";
    first = false;
    appendDay(out, site, row);
  }
  out += first ? "[]" : "\n    ]";
  out += "\n  }";
}

}  // namespace solvek

// Sites as one JSON array for scripts and controllers.

#include <nlohmann/json.hpp>
#include <string>

#include "cli/json_number.hpp"
#include "cli/report_values.hpp"

namespace solvek {

namespace {

using json = nlohmann::ordered_json;

// Indexed by the ForecastColumn number less one, so the order must follow that enumeration: column
// 1 reads "month". A column added up to EToHargreaves needs its key here, or dayOf reads past the
// end.
constexpr const char* kColumnKeys[] = {"month", "day",  "tmax",  "tmin",       "rhmax",
                                       "rhmin", "wind", "cloud", "eto_penman", "eto_hargreaves"};

json dayOf(const LoadedSite& site, int row) {
  json day = json::object();
  day["row"] = row;
  for (int column = 1; column <= static_cast<int>(ForecastColumn::EToHargreaves); ++column) {
    day[kColumnKeys[column - 1]] =
        jsonNumberOrNull(reportedValue(site, row, static_cast<ForecastColumn>(column)));
  }
  day["eto_fao56"] = jsonNumberOrNull(reportedFao56(site, row));
  // Rows count from 1 and outcomes from 0, so row 1 takes outcomes[0].
  day["status"] = statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
  return day;
}

json siteOf(const LoadedSite& site) {
  const SiteDescription& d = site.description;
  json days = json::array();
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    // A row not shown leaves no placeholder; each day carries its own row number, so a reader must
    // go by "row", not by position in the array.
    if (rowShown(site, row)) days.push_back(dayOf(site, row));
  }
  return json{{"file", site.file},
              {"name", d.name},
              {"units", d.unitsWord},
              {"latitude", jsonNumber(siteTextValue(d.latitude))},
              {"elevation", jsonNumber(siteTextValue(d.elevation))},
              {"wind_sensor_height", jsonNumber(siteTextValue(d.windSensorHeight))},
              {"days", std::move(days)}};
}

}  // namespace

// No sites still give a valid document: an empty array and a newline.
std::string jsonReport(const std::vector<LoadedSite>& sites) {
  json all = json::array();
  for (const LoadedSite& site : sites)
    all.push_back(siteOf(site));
  // File names are bytes on the host; one that is not UTF-8 still prints.
  return all.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

}  // namespace solvek

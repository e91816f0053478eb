// Sites as one JSON array for scripts and controllers.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/report_values.hpp"

namespace solvek {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kColumnKeys[] = {"month", "day",  "tmax",  "tmin",       "rhmax",
                                       "rhmin", "wind", "cloud", "eto_penman", "eto_hargreaves"};

// The number the CSV field of a value reads as, so both formats give the same
// digits; a whole number stays one.
json numberOf(float value) {
  const std::string text = numberField(value);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  if (number == std::trunc(number) && std::fabs(number) < kLargestExactWhole) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

json valueOrNull(const std::optional<float>& value) {
  return value ? numberOf(*value) : json(nullptr);
}

json dayOf(const LoadedSite& site, int row) {
  json day = json::object();
  day["row"] = row;
  for (int column = 1; column <= static_cast<int>(ForecastColumn::EToHargreaves); ++column) {
    day[kColumnKeys[column - 1]] =
        valueOrNull(reportedValue(site, row, static_cast<ForecastColumn>(column)));
  }
  day["eto_fao56"] = valueOrNull(reportedFao56(site, row));
  day["status"] = statusWord(site.outcomes[static_cast<std::size_t>(row - 1)]);
  return day;
}

json siteOf(const LoadedSite& site) {
  const SiteDescription& d = site.description;
  json days = json::array();
  for (int row = 1; row <= ForecastTable::kRowCount; ++row) {
    if (rowShown(site, row)) days.push_back(dayOf(site, row));
  }
  return json{{"file", site.file},
              {"name", d.name},
              {"units", d.unitsWord},
              {"latitude", numberOf(siteTextValue(d.latitude))},
              {"elevation", numberOf(siteTextValue(d.elevation))},
              {"wind_sensor_height", numberOf(siteTextValue(d.windSensorHeight))},
              {"days", std::move(days)}};
}

}  // namespace

std::string jsonReport(const std::vector<LoadedSite>& sites) {
  json all = json::array();
  for (const LoadedSite& site : sites)
    all.push_back(siteOf(site));
  // File names are bytes on the host; one that is not UTF-8 still prints.
  return all.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

}  // namespace solvek

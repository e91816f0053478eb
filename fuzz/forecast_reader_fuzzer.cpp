// Any bytes as a forecast: the reader finds a header or says why not, gives
// records on increasing lines or stops with a problem, and every value it
// hands out is empty or one the spreadsheet would accept in its column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "forecast_input/forecast_reader.hpp"
#include "forecast_input/forecast_values.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace solvek;
  if (size == 0) return 0;
  // The first byte chooses the site's units and the order of slashed dates.
  const UnitSystem units = (data[0] & 1U) != 0 ? UnitSystem::English : UnitSystem::Metric;
  const SlashDates slashes = (data[0] & 2U) != 0 ? SlashDates::DayFirst : SlashDates::MonthFirst;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  ForecastReader reader(in, {units, {}, slashes, std::size_t{1} << 20});
  if (reader.findHeader()) return 0;
  ForecastRecord record;
  int line = reader.headerLine();
  while (reader.next(record)) {
    if (record.line <= line) std::abort();
    line = record.line;
    if (!record.problem.empty()) continue;
    for (std::size_t i = indexOf(ForecastField::Month); i < kForecastFieldCount; ++i) {
      const auto field = static_cast<ForecastField>(i);
      const float value = record.value(field);
      if (value == kMissingValue || field == ForecastField::Day) continue;
      const auto range = fieldRange(field, units, std::nullopt);
      if (!range || !range->contains(value)) std::abort();
    }
  }
  return 0;
}

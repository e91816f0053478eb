#pragma once

#include <optional>
#include <string>

#include "batch/row_terms_cache.hpp"
#include "core/unit_system.hpp"
#include "eto/fao56.hpp"
#include "forecast_input/forecast_reader.hpp"

namespace solvek {

/// The site values for rows whose table has no column of them: from the command line, else
/// from the table's metadata block or its wind header. In the run's units.
struct BatchSiteDefaults {
  std::optional<double> latitude;
  std::optional<double> elevation;
  std::optional<double> windSensorHeight;
};

/// What a row's computation gives: the three ETo in the run's units, or why there are none.
struct BatchEto {
  std::optional<float> penman;      // from the cloud cover; nothing without it
  std::optional<float> hargreaves;  // beside the Penman value, as on the screens
  std::optional<float> fao56;
  std::optional<RadiationSource> radiation;  // what FAO-56 took its radiation from
  std::string reason;                        // why the row is invalid; empty when it is not
  std::string partial;  // why only Hargreaves was computed; empty when all were

  bool valid() const { return reason.empty(); }
};

/// Computes one row of a table of many sites on its own, by the code of a site's row, from a
/// record the reader has converted into the run's units and checked by the spreadsheet's rules.
/// `terms`, when given, keeps each day's sun and the site's terms for the rows that follow.
BatchEto computeBatchRow(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                         UnitSystem units, RowTermsCache* terms = nullptr);

/// The same, every row the long way: each check in turn, then the row computed as the screens
/// compute it. What `computeBatchRow` gives every row; complete rows it gives the quick way.
BatchEto computeBatchRowTheLongWay(const ForecastRecord& record, const BatchSiteDefaults& defaults,
                                   UnitSystem units, RowTermsCache* terms = nullptr);

/// The day row of a record: Month to Cloud, the ETo cells empty.
DayRow dayRowOf(const ForecastRecord& record);

/// The word the radiation column prints.
const char* radiationWord(RadiationSource source);

}  // namespace solvek

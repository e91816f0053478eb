#pragma once

#include <optional>
#include <string>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/fao56.hpp"

namespace solvek {

/// One record of a table of many sites, as read: values in the run's units, each nothing (or
/// an empty cell) where its field is empty or its column absent.
struct BatchRecord {
  std::string site;                        // any text; empty without a site column
  std::string date;                        // the day as the table writes it, when it has a date
  DayRow cells{};                          // Month to Cloud; the ETo cells are not used
  std::optional<double> latitude;          // degrees, north positive
  std::optional<double> elevation;         // feet or metres
  std::optional<double> windSensorHeight;  // inches or centimetres
  std::optional<double> rs;                // measured solar radiation, MJ/m2/day
  std::optional<double> sunshine;          // hours of bright sunshine
  std::string problem;  // the first field the reader refused, naming its column; empty if none
};

/// The site values of the command line, for rows whose table has no column of them.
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

  bool valid() const { return reason.empty(); }
};

/// Computes one row on its own, by the code of a site's row and its acceptance ranges.
BatchEto computeBatchRow(const BatchRecord& record, const BatchSiteDefaults& defaults,
                         UnitSystem units);

/// The word the radiation column prints.
const char* radiationWord(RadiationSource source);

}  // namespace solvek

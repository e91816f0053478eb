#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "batch/batch_row.hpp"
#include "core/unit_system.hpp"
#include "forecast_input/forecast_columns.hpp"
#include "forecast_input/forecast_dates.hpp"
#include "platform/disk.hpp"
#include "reports/batch_output.hpp"

namespace solvek {

/// What `solvek batch` was asked to do.
struct BatchRequest {
  std::string forecast = "-";  // "-" is standard input
  std::string output;          // empty: standard output
  bool allowEmpty = false;     // a table without rows is no error
  BatchFormat format = BatchFormat::Csv;
  UnitSystem units = UnitSystem::English;
  // For every row whose table has no column of them; plain numbers.
  std::optional<std::string> latitude;
  std::optional<std::string> elevation;
  std::optional<std::string> windSensorHeight;
  ColumnChoices columns;
  std::optional<SlashDates> slashDates;  // nothing: as the runs of days show
  unsigned jobs = 1;                     // threads that compute rows
  // The part of a table split by lines (GNU parallel's {#}): only the first prints the CSV
  // header, so that the parts joined read as one run's output.
  unsigned part = 1;
  std::size_t pieceBytes = 0;  // the input of one piece; 0 chooses by the number of jobs
};

/// Computes every row of a table of many sites and prints one line for each, in input order.
/// Status 1 when a row was invalid or the table could not be read, 0 otherwise.
int runBatch(const BatchRequest& request, Disk& disk, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace solvek

#pragma once

#include <string>
#include <string_view>

#include "batch/batch_row.hpp"
#include "core/unit_system.hpp"
#include "forecast_input/forecast_reader.hpp"

namespace solvek {

/// The output of a batch: one line per row, in CSV under a header or in JSON Lines.
enum class BatchFormat { Csv, Json };

/// The CSV header line, with its line end; JSON Lines have none.
std::string_view batchCsvHeader();

/// Appends one row's line, with its line end: the row as read, its ETo, its units and status.
void appendBatchLine(std::string& out, BatchFormat format, const ForecastRecord& record,
                     const BatchEto& eto, UnitSystem units);

}  // namespace solvek

#include "forecast_input/forecast_import.hpp"

namespace solvek {

namespace {

ImportedForecast rejected(InputProblem problem) {
  ImportedForecast result;
  result.problem = std::move(problem);
  return result;
}

}  // namespace

ImportedForecast importForecast(ForecastReader& reader) {
  if (auto missing = reader.columns().missing(kImportedFields)) {
    missing->line = reader.headerLine();
    return rejected(std::move(*missing));
  }
  ImportedForecast result;
  result.table.clearAll();
  ForecastRecord record;
  while (reader.next(record)) {
    // Rows beyond the table are counted, not judged.
    if (result.rowCount == ForecastTable::kRowCount) {
      ++result.rowsLeftOut;
      continue;
    }
    if (!record.problem.empty()) {
      record.problem.line = record.line;
      return rejected(record.problem);
    }
    const int row = ++result.rowCount;
    for (const ForecastField field : kImportedFields)
      result.table.setValue(row, *tableColumnOf(field), record.value(field));
  }
  if (const auto& problem = reader.problem()) return rejected(*problem);
  return result;
}

}  // namespace solvek

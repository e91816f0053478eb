#include "forecast_input/forecast_import.hpp"

namespace solvek {

namespace {

ImportedForecast rejected(int line, int column, std::string message) {
  ImportedForecast result;
  result.problem = InputProblem{line, column, std::move(message)};
  return result;
}

}  // namespace

ImportedForecast importForecast(ForecastReader& reader) {
  if (auto missing = reader.columns().missing(kImportedFields)) {
    return rejected(reader.headerLine(), 0, *missing);
  }
  ImportedForecast result;
  result.table.clearAll();
  CloudShareCheck cloud(reader.columns());
  ForecastRecord record;
  while (reader.next(record)) {
    // Rows beyond the table are counted, not judged.
    if (result.rowCount == ForecastTable::kRowCount) {
      ++result.rowsLeftOut;
      continue;
    }
    if (!record.problem.empty()) return rejected(record.line, 0, record.problem);
    cloud.take(record.value(ForecastField::Cloud));
    const int row = ++result.rowCount;
    for (const ForecastField field : kImportedFields)
      result.table.setValue(row, *tableColumnOf(field), record.value(field));
  }
  if (const auto& problem = reader.problem())
    return rejected(problem->line, problem->column, problem->message);
  if (auto ambiguous = cloud.problem()) return rejected(reader.headerLine(), 0, *ambiguous);
  result.notes = skippedNotes(reader.skipped());
  return result;
}

}  // namespace solvek

/*
 * Holds the row and text rules that the report formats share: the status words, which rows are
 * shown, and CSV quoting.
 */
#include "reports/report_values.hpp"

#include <csv.h>

#include <algorithm>
#include <cmath>

#include "core/failure.hpp"
#include "core/number_text.hpp"

namespace solvek {

std::string_view statusWord(RowEto outcome) {
  switch (outcome) {
    case RowEto::Computed:
      return "ok";
    case RowEto::Incomplete:
      return "incomplete";
    case RowEto::OutOfOrder:
      return "out-of-order";
    case RowEto::Undefined:
      break;
  }
  return "invalid";
}

bool rowShown(const LoadedSite& site, int row) {
  const DayRow& cells = site.table.row(row);
  return std::any_of(cells.begin(), cells.end(), [](float v) { return v != kMissingValue; });
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  // Room for the worst case, where each character is a quote that gets doubled, plus the two
  // enclosing quotes. For a"b that is 8 bytes, of which csv_write fills 6, and the resize cuts the
  // rest.
  std::string quoted(2 * text.size() + 2, '\0');
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}

}  // namespace solvek

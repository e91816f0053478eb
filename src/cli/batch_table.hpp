#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/batch_row.hpp"
#include "cli/forecast_csv.hpp"
#include "core/unit_system.hpp"

namespace solvek {

/// A table of many sites as its header lays it out: which field holds which value, in which
/// unit. Learnt once from the header, then used by every thread at once.
class BatchTable {
 public:
  /// Reads `in` up to and including the header line, so that the records follow; or says why
  /// the header cannot be used.
  static std::variant<BatchTable, InputProblem> fromHeader(std::istream& in, UnitSystem units);

  /// Appends the records of `text`, whole lines of the table, each converted into the run's
  /// units; a record that cannot be read carries its problem.
  void readRecords(std::string_view text, std::vector<BatchRecord>& records) const;

  struct Layout;

 private:
  explicit BatchTable(std::shared_ptr<const Layout> layout) : layout_(std::move(layout)) {}
  std::shared_ptr<const Layout> layout_;
};

}  // namespace solvek

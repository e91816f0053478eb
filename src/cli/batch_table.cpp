#include "cli/batch_table.hpp"

#include <istream>

namespace solvek {

struct BatchTable::Layout {};

std::variant<BatchTable, InputProblem> BatchTable::fromHeader(std::istream&, UnitSystem) {
  return InputProblem{1, "tables are not read yet"};
}

void BatchTable::readRecords(std::string_view, std::vector<BatchRecord>&) const {}

}  // namespace solvek

#include "screens/spreadsheet/cell_editor.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <system_error>

#include "core/failure.hpp"
#include "core/number_text.hpp"
#include "eto/row_eto.hpp"

namespace solvek {

namespace {

constexpr std::string_view kShownPattern = "#####.#";

// A cell's texts become numbers here; too large a number is reported as a
// failure of the cell's value.
double textValue(std::string_view text) {
  return atLocation(FailureLocation::CellValue, [&] { return valueOfText(text); });
}

float typedValue(std::string_view text) {
  const double value = textValue(text);
  return atLocation(FailureLocation::CellValue, [&] { return toSingle(value); });
}

// The decimal text of a value cut toward zero to two decimals. The cut works on
// the value's shortest decimal form, so that 2.3 stays 2.3 instead of losing a
// digit to its binary neighbour 2.2999...
std::string cutToHundredths(double value) {
  std::array<char, 512> buffer{};  // holds every double in fixed notation
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (error != std::errc{}) return "0";
  std::string digits(buffer.data(), end);
  const std::size_t point = digits.find('.');
  if (point != std::string::npos) digits.resize(std::min(digits.size(), point + 3));
  return digits;
}

// Texts that stand for zero as they are, before any range is asked.
bool isPlainZero(std::string_view text) {
  return text == "." || text == "0" || text == "0.";
}

}  // namespace

void CellEditor::enter(CellPosition cell) {
  cell_ = cell;
  const float value = storedValue();
  editText_ = value == kMissingValue ? std::string() : numberText(value);
}

void CellEditor::type(std::string_view keyText) {
  std::string text = editText_;
  if (text.size() + keyText.size() <= kEditTextLimit) text += keyText;
  if (text.ends_with("..")) text.pop_back();
  applyAcceptanceTest(std::move(text));
  computeRow();
}

void CellEditor::backspace() {
  if (!(storedValue() > 0)) {
    empty();
    computeRow();
    return;
  }
  std::string cut = numberText(typedValue(cutToHundredths(textValue(editText_))));
  cut.pop_back();  // a number text is never empty: it starts with "-" or a space
  applyAcceptanceTest(numberText(typedValue(cut)));
  computeRow();
}

void CellEditor::erase() {
  empty();
  computeRow();
}

std::string CellEditor::shownValue() const {
  // An empty cell shows as the table shows every empty cell.
  if (storedValue() == kMissingValue) return cellText(table_, cell_.row, cell_.column, units_);
  return fixedFormat(textValue(editText_), kShownPattern);
}

bool CellEditor::inRange(float value) const {
  const std::optional<AcceptedRange> range =
      typedValueRange(table_, cell_.row, cell_.column, units_);
  return range && range->contains(value);
}

float CellEditor::acceptedValue(std::string_view text) const {
  if (isPlainZero(text)) return 0;
  const float value = typedValue(text);
  if (value == kMissingValue || !inRange(value)) return kMissingValue;
  return value;
}

void CellEditor::applyAcceptanceTest(std::string text) {
  // Everything that can fail comes before the cell changes.
  const float value = acceptedValue(text);
  if (value == kMissingValue) {
    empty();
    return;
  }
  table_.setValue(cell_.row, cell_.column, value);
  editText_ = std::move(text);
}

void CellEditor::empty() {
  table_.setValue(cell_.row, cell_.column, kMissingValue);
  editText_.clear();
}

void CellEditor::computeRow() {
  computeRowEto(table_.row(cell_.row), units_, site_);
}

}  // namespace solvek

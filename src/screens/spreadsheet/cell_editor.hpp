#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/unit_system.hpp"
#include "eto/day_row.hpp"
#include "eto/site_values.hpp"
#include "model/forecast_table.hpp"

namespace solvek {

/// A cell the spreadsheet cursor can stand on: day rows 1 to 12, Month to Cloud.
struct CellPosition {
  int row = 1;
  ForecastColumn column = ForecastColumn::Month;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

/// How a keystroke changes the current cell. Every edit goes into the table at
/// once: the cell holds the value of the edit text, or else both are empty.
/// After each editing key the day row's ETo is computed again.
class CellEditor {
 public:
  /// Far beyond any useful number; keys past it are not appended.
  static constexpr std::size_t kEditTextLimit = 255;

  CellEditor(ForecastTable& table, UnitSystem units, const SiteValues& site)
      : table_(table), units_(units), site_(site) {}

  /// The edit text becomes the number text of the cell's value, or empty.
  void enter(CellPosition cell);
  /// Appends the key's text, both characters of an extended key, unfiltered.
  /// A typed number too large for a single fails with code 6 and changes nothing.
  void type(std::string_view keyText);
  void backspace();
  /// Del: the cell and the edit text become empty.
  void erase();

  /// What the current cell shows: "     - " when empty, else the value of the
  /// edit text (not the single stored) as "#####.#".
  std::string shownValue() const;
  const std::string& editText() const { return editText_; }

 private:
  float storedValue() const { return table_.value(cell_.row, cell_.column); }
  bool inRange(float value) const;
  /// The cell's value for an edit text; kMissingValue when it empties the cell.
  float acceptedValue(std::string_view text) const;
  void applyAcceptanceTest(std::string text);
  void empty();
  void computeRow();

  ForecastTable& table_;
  UnitSystem units_;
  const SiteValues& site_;
  CellPosition cell_;
  std::string editText_;
};

}  // namespace solvek

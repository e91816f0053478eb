/*
 * Types into a CellEditor without a screen and checks the edit text, the stored value and the text
 * shown. Each key extends the edit text, whose leading number is put into the table if the column
 * accepts it; a refused number empties both. Every editing key also computes the ETo of the row
 * again.
 */
#include "screens/spreadsheet/cell_editor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "eto/row_eto.hpp"

namespace solvek {
namespace {

using Column = ForecastColumn;

constexpr SiteValues kSite{38.5f, 18.0f, 200.0f};

// One metric editor on an empty table, the cell under edit on day row 1.
struct Editing {
  // The table comes first because the editor is built on it and writes into it.
  ForecastTable table;
  CellEditor editor{table, UnitSystem::Metric, kSite};

  Editing() { table.clearAll(); }
  // The value is stored before entering, since the edit text starts from what the cell holds then.
  Editing(Column column, float stored) : Editing() {
    table.setValue(1, column, stored);
    editor.enter({1, column});
  }
  // Sends one character at a time, as a keyboard would, so each intermediate text is tested too.
  void type(std::string_view keys) {
    for (const char key : keys)
      editor.type(std::string(1, key));
  }
  float value(Column column) const { return table.value(1, column); }
};

// A positive number has a leading space in place of a sign, and 0.5 has no zero before its point.
TEST(CellEditor, EnteringStartsTheEditTextFromTheStoredValue) {
  const struct {
    float stored;
    const char* editText;
  } cases[] = {{25, " 25"}, {-3.5f, "-3.5"}, {0.5f, " .5"}, {0, " 0"}, {kMissingValue, ""}};
  for (const auto& c : cases) {
    Editing editing(Column::TMax, c.stored);
    EXPECT_EQ(editing.editor.editText(), c.editText) << c.stored;
  }
}

// A letter or a second point ends the number, so 12a3 stays 12, while a space inside it is
// skipped. For 1233 in Month, 123 is refused and empties the cell, and the last 3 starts anew.
TEST(CellEditor, KeepsTheEditTextAsTypedWhileItsValueIsAccepted) {
  const struct {
    Column column;
    float stored;
    const char* keys;
    const char* editText;
    float value;
  } cases[] = {
      {Column::TMax, kMissingValue, "1..", "1.", 1},
      {Column::TMax, kMissingValue, "1.5.", "1.5.", 1.5f},
      {Column::Month, kMissingValue, "12a3", "12a3", 12},
      {Column::Month, kMissingValue, "0.", "0.", 0},
      {Column::Month, kMissingValue, "1233", "3", 3},
      {Column::TMax, 25, "3", "", kMissingValue},  // 253
      {Column::RHMax, 5, "0", " 50", 50},
      {Column::RHMax, kMissingValue, "1E2", "1E2", 100},
      {Column::TMax, kMissingValue, "2 5", "2 5", 25},
  };
  for (const auto& c : cases) {
    Editing editing(c.column, c.stored);
    editing.type(c.keys);
    EXPECT_EQ(editing.editor.editText(), c.editText) << c.keys;
    EXPECT_EQ(editing.value(c.column), c.value) << c.keys;
  }
}

TEST(CellEditor, AnExtendedKeyAddsBothCharactersAndEndsTheNumber) {
  Editing editing(Column::TMax, kMissingValue);
  editing.type("1");
  editing.editor.type(std::string{'\0', ';'});  // F1
  editing.type("2");
  // The length 4 is needed because the text contains a null character, at which the number ends.
  EXPECT_EQ(editing.editor.editText(), std::string("1\0;2", 4));
  EXPECT_EQ(editing.value(Column::TMax), 1.0f);
  EXPECT_EQ(editing.editor.shownValue(), "    1.0");
}

TEST(CellEditor, TheShownValueIsReadFromTheEditText) {
  Editing editing(Column::Wind, kMissingValue);
  editing.type("1.23456789");
  EXPECT_EQ(editing.value(Column::Wind), 1.2345679f);
  EXPECT_EQ(editing.editor.shownValue(), "    1.2");
  editing.editor.erase();
  EXPECT_EQ(editing.editor.shownValue(), "     - ");
  EXPECT_EQ(editing.editor.editText(), "");
}

// The failure must come before anything is stored, so both the value and the edit text stay as
// they were before the key.
TEST(CellEditor, ANumberTooLargeForASingleFailsAndChangesNothing) {
  Editing editing(Column::TMax, kMissingValue);
  // The small factor keeps each step within the column's range. Typing 1E49 would be refused at
  // 1E4, before it could overflow.
  editing.type(".001E4");
  ASSERT_EQ(editing.value(Column::TMax), 10.0f);
  try {
    editing.type("9");  // 1E+46
    FAIL() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FailureCode::Overflow);
    EXPECT_EQ(failure.location, FailureLocation::CellValue);
  }
  EXPECT_EQ(editing.value(Column::TMax), 10.0f);
  EXPECT_EQ(editing.editor.editText(), ".001E4");
}

TEST(CellEditor, EveryEditingKeyComputesTheRowAgain) {
  const DayRow workedDay{7, 1, 32, 14, 80, 30, 2, 10, -99, -99};
  const struct {
    const char* name;
    std::function<void(CellEditor&)> edit;
  } cases[] = {
      {"a letter that changes nothing", [](CellEditor& e) { e.type("x"); }},
      {"a refused key", [](CellEditor& e) { e.type("9"); }},  // 109
      {"Backspace", [](CellEditor& e) { e.backspace(); }},
      {"Del", [](CellEditor& e) { e.erase(); }},
  };
  for (const auto& c : cases) {
    Editing editing;
    editing.table.row(1) = workedDay;
    // What no computation of this row gives, so a skipped one shows.
    editing.table.setValue(1, Column::EToPenman, 123);
    editing.table.setValue(1, Column::EToHargreaves, 123);
    editing.editor.enter({1, Column::Cloud});
    c.edit(editing.editor);
    // Computes a copy of the edited row directly. If the key had skipped this, the table would
    // still hold 123 in its ETo columns.
    DayRow fresh = editing.table.row(1);
    computeRowEto(fresh, UnitSystem::Metric, kSite);
    EXPECT_EQ(editing.table.row(1), fresh) << c.name;
  }
}

// Keys beyond the limit are dropped, and the 5 before the letters remains the value.
TEST(CellEditor, TheEditTextHasALimitFarBeyondAnyNumber) {
  Editing editing(Column::TMax, kMissingValue);
  editing.type("5");
  editing.type(std::string(2 * CellEditor::kEditTextLimit, 'x'));
  EXPECT_EQ(editing.editor.editText().size(), CellEditor::kEditTextLimit);
  EXPECT_EQ(editing.value(Column::TMax), 5.0f);
}

}  // namespace
}  // namespace solvek

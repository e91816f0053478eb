#pragma once

#include <string>

#include "core/step.hpp"
#include "model/forecast_table.hpp"
#include "model/program_settings.hpp"
#include "model/site_description.hpp"
#include "platform/platform.hpp"
#include "screens/shell/screen_colours.hpp"
#include "screens/spreadsheet/cell_editor.hpp"

namespace solvek {

/// The forecast of the open site, typed and read as a spreadsheet.
class ForecastSpreadsheet {
 public:
  ForecastSpreadsheet(Platform& platform, const ProgramSettings& settings, Site& site,
                      ForecastTable& table)
      : platform_(platform),
        settings_(settings),
        site_(site),
        table_(table),
        editor_(table, settings.units(), site.values) {}

  /// Shows and edits the table until Esc, which saves the site file.
  /// Next: the menu, as entered from the spreadsheet.
  Step run();

 private:
  void drawScreen();
  void writeDayRows();
  void writeDayRow(int row);
  /// Cursor to (1, Month), the footer, and the cell entered and shown.
  void startEditing();
  void enterAndShow(CellPosition cell);
  void showCurrentCell();
  void writeCurrentCell(Colours colours);
  void handleKey(const Key& key);
  /// The site file as Esc writes it; nothing while no site name is current.
  /// When another program changed the file since this run read or wrote it,
  /// asks first; false when the user keeps the other version.
  bool saveSite();
  /// The save of a run that is ending and cannot ask: a file changed by
  /// another program stays, and this run's version goes beside it.
  void saveSiteUnasked();
  // Writes the site file unless it is no longer the version `known`.
  SaveOutcome writeSiteUnlessChanged(const std::optional<FileIdentity>& known);
  std::string sitePath() const;

  Platform& platform_;
  const ProgramSettings& settings_;
  Site& site_;
  ForecastTable& table_;
  CellEditor editor_;
  CellPosition cursor_;
};

}  // namespace solvek

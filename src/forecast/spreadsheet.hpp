#pragma once

#include "forecast/forecast_table.hpp"
#include "platform/platform.hpp"
#include "shell/program_settings.hpp"
#include "shell/step.hpp"
#include "site/site_description.hpp"

namespace solvek {

/// The forecast of the open site, typed and read as a spreadsheet.
class ForecastSpreadsheet {
 public:
  ForecastSpreadsheet(Platform& platform, const ProgramSettings& settings, Site& site,
                      ForecastTable& table)
      : platform_(platform), settings_(settings), site_(site), table_(table) {}

  /// Shows and edits the table until Esc, which saves the site file.
  /// Next: the menu, as entered from the spreadsheet.
  Step run();

 private:
  Platform& platform_;
  const ProgramSettings& settings_;
  Site& site_;
  ForecastTable& table_;
};

}  // namespace solvek

#pragma once

#include "forecast/forecast_table.hpp"
#include "platform/platform.hpp"
#include "shell/program_settings.hpp"
#include "shell/step.hpp"
#include "site/site_description.hpp"

namespace solvek {

/// F1 on the menu: checks the site's texts, then reads, computes and saves
/// its file, or shows the table in memory when nothing was edited since the
/// spreadsheet saved it. Next: the spreadsheet, or back on the menu.
Step openSite(Platform& platform, const ProgramSettings& settings, Site& site,
              ForecastTable& table);

}  // namespace solvek

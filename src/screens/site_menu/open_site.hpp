#pragma once

#include "core/step.hpp"
#include "model/forecast_table.hpp"
#include "model/program_settings.hpp"
#include "model/site_description.hpp"
#include "model/site_opening.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// F1 on the menu: checks the site's texts, then reads, computes and saves
/// its file, or shows the table in memory when nothing was edited since the
/// spreadsheet saved it. Next: the spreadsheet, or back on the menu.
Step openSite(Platform& platform, const ProgramSettings& settings, Site& site,
              ForecastTable& table);

}  // namespace solvek

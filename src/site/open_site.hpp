#pragma once

#include <optional>

#include "core/step.hpp"
#include "core/unit_system.hpp"
#include "eto/site_values.hpp"
#include "model/forecast_table.hpp"
#include "model/program_settings.hpp"
#include "model/site_description.hpp"
#include "platform/platform.hpp"

namespace solvek {

/// The numbers the ETo computation needs, from the site's texts as typed:
/// latitude in degrees, elevation in metres (typed in feet under English
/// units), wind sensor height in centimetres (typed in inches under English
/// units).
SiteValues siteValuesOf(const SiteDescription& description, UnitSystem units);

/// The first of the site's fields whose text cannot be opened, or nothing
/// when every text passes.
std::optional<int> firstRefusedField(const SiteDescription& description);

/// F1 on the menu: checks the site's texts, then reads, computes and saves
/// its file, or shows the table in memory when nothing was edited since the
/// spreadsheet saved it. Next: the spreadsheet, or back on the menu.
Step openSite(Platform& platform, const ProgramSettings& settings, Site& site,
              ForecastTable& table);

}  // namespace solvek

#pragma once

#include "forecast/forecast_table.hpp"
#include "shell/program_settings.hpp"
#include "site/site_description.hpp"

namespace solvek {

/// Everything that lives for the whole run and that screens share.
struct ProgramState {
  ProgramSettings settings;
  Site site;
  ForecastTable table;
};

}  // namespace solvek

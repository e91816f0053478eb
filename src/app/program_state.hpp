#pragma once

#include "model/forecast_table.hpp"
#include "model/program_settings.hpp"
#include "model/site_description.hpp"

namespace solvek {

/// Everything that lives for the whole run and that screens share.
struct ProgramState {
  ProgramSettings settings;
  Site site;
  ForecastTable table;
};

}  // namespace solvek

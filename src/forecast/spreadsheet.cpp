/*
 * Gives the step back to the menu at once, table untouched.
 */
#include "forecast/spreadsheet.hpp"

namespace solvek {

Step ForecastSpreadsheet::run() { return Step::SiteMenuFromSpreadsheet; }

}  // namespace solvek

#pragma once

#include <optional>
#include <string_view>

#include "core/unit_system.hpp"

namespace solvek {

/// A unit as a variable's `units` attribute writes it, understood: a value times `factor` is
/// in `unit`. A daily amount of energy ("J m-2") is MJ/m2/day with a factor of 1e-6.
struct CfUnit {
  Unit unit;
  double factor = 1.0;
};

/// The unit a `units` text names, in UDUNITS spelling ("m s-1", "W m-2", "degC", "K", "1")
/// or as data sets write it ("m/s", "W/m2", "Celsius", "%"); nothing when it names none.
std::optional<CfUnit> cfUnitNamed(std::string_view text);

/// A value in `from` converted into `to`, in double precision, as the forecast reader converts.
double convertCfValue(double value, const CfUnit& from, Unit to);

}  // namespace solvek

#pragma once

namespace solvek {

/// The units of every value in the forecast table and the site file.
enum class UnitSystem { English = 0, Metric = 1 };

/// The unit system a settings value names: 1 is metric, anything else English.
inline UnitSystem unitSystemOf(float setting) {
  return setting == 1.0f ? UnitSystem::Metric : UnitSystem::English;
}

}  // namespace solvek

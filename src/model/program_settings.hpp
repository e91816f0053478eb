#pragma once

#include <string>

#include "core/colour_numbers.hpp"
#include "core/unit_system.hpp"

namespace solvek {

inline constexpr const char* kDefaultWorkingDirectory = "C:\\";
inline constexpr float kDefaultBackgroundColour = kBlack;
inline constexpr float kDefaultForegroundColour = kWhite;

/// What the user's settings file remembers between runs.
struct ProgramSettings {
  std::string workingDirectory = kDefaultWorkingDirectory;  // prefix of every site file name
  float backgroundColour = kDefaultBackgroundColour;        // PC colour number
  float foregroundColour = kDefaultForegroundColour;        // PC colour number
  // The number as read, so that saving writes back what was loaded.
  float unitSystem = settingOf(UnitSystem::English);

  UnitSystem units() const { return unitSystemOf(unitSystem); }
  void setUnits(UnitSystem units) { unitSystem = settingOf(units); }
  bool isMetric() const { return units() == UnitSystem::Metric; }
};

}  // namespace solvek

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace solvek::testing {

/// File contents of CR LF lines.
inline std::string lines(std::initializer_list<std::string_view> texts) {
  std::string contents;
  for (std::string_view text : texts) {
    contents += text;
    contents += "\r\n";
  }
  return contents;
}

inline std::string missingValues(int count) {
  std::string contents;
  for (int i = 0; i < count; ++i)
    contents += "-99 \r\n";
  return contents;
}

/// A complete site file with every value missing.
inline std::string newSiteFile(std::string_view latitude, std::string_view elevation,
                               std::string_view windSensor, std::string_view unitsWord) {
  return lines({latitude, elevation, windSensor, unitsWord}) + missingValues(120);
}

}  // namespace solvek::testing
